// Taking players out of the own room.
#pragma once

#include "lobby/packets/handler_support.h"

inline void RemoveRoomPlayer(CGameInfo& game, UserListEntry& player)
{
    // The unlinked entry lives until this function returns, so the address in the message still
    // holds.
    const auto unlinked = Unlink(game.lobby.roomPlayers, player);
    TellLobby<LM_ROOM_PLAYER_REMOVED>(&player);
}

void RemoveRoomPlayersIf(CGameInfo& game, auto goes)
{
    // The iterator moves on first, because removal would invalidate it.
    for (auto next = game.lobby.roomPlayers.begin(); next != game.lobby.roomPlayers.end();)
        if (UserListEntry& player = *next++; goes(player))
            RemoveRoomPlayer(game, player);
}
