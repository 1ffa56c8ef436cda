// Taking players out of the own room.
#pragma once

#include "lobby/packets/handler_support.h"

inline void RemoveRoomPlayer(UserListEntry& player)
{
    const auto unlinked = Unlink(GetLobbyState().roomPlayers, player);
    TellLobby<LM_ROOM_PLAYER_REMOVED>(&player);
}

void RemoveRoomPlayersIf(auto goes)
{
    for (auto next = GetLobbyState().roomPlayers.begin(); next != GetLobbyState().roomPlayers.end();)
        if (UserListEntry& player = *next++; goes(player))
            RemoveRoomPlayer(player);
}
