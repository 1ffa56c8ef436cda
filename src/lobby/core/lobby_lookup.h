// Questions about the lobby's lists and the own user's place in them. A search answers null for what is not there.
#pragma once

#include "gamedata/lobby/lobby_state.h"

struct CourseData;

LobbyRoomEntry* FindLobbyRoom(uint8_t roomNumber);
LobbyUserEntry* FindLobbyUser(UserNumber user);

UserListEntry* FindRoomPlayer(UserNumber user);
UserListEntry* FindOwnRoomPlayer();

bool IsOwnUserPrivileged();
/// The own user is in a rookie channel, and bound by it.
bool AreRookieRulesInForce();
/// Null when the tables lack the current room's course.
const CourseData* FindRoomCourse();
/// Whoever often walks out of a round is kept from the team modes.
bool DoesOwnUserQuitOften();

/// Whether the current channel or server has any of these flags.
inline bool ChannelHas(uint32_t flags)
{
    return GetLobbyState().ChannelHas(flags);
}

inline bool ServerHas(uint32_t flags)
{
    return GetLobbyState().ServerHas(flags);
}
