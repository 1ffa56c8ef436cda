// The orders in which the room list page can show the channel's rooms and users.
#pragma once

#include "gamedata/lobby/lobby_state.h"
#include "gamedata/records/room_records.h"
#include "gamedata/records/server_records.h"

enum class RoomColumn { State, Number, Title, Holes, GameType, Players, Course, Count };
/// The user's choice is stored by its number.
enum class UserColumn { Sex, Level, Guild, Nickname, Count };

template <class Column>
struct ListOrder {
    Column column{};
    bool reversed = false;
};

/// Null is a filler row, which goes last in every order. The lobby's channel tells how some columns order: a ladder
/// channel's levels by the ladder points, a tournament channel's game types by the match.
bool GoesBefore(const LobbyState& lobby, const LobbyRoomEntry* a, const LobbyRoomEntry* b, ListOrder<RoomColumn> order);
bool GoesBefore(const LobbyState& lobby, const LobbyUserEntry* a, const LobbyUserEntry* b, ListOrder<UserColumn> order);
/// Orders two users as GoesBefore does wherever they differ (reversed with the order), and ties them elsewhere: the
/// level, the sex or the guild, or the first eight letters of the nickname, in lower case.
uint64_t OrderKey(const LobbyState& lobby, const LobbyUserEntry& user, UserColumn column);
