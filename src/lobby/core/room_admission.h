// Who may enter which room, and how it is asked for. The room list, a room's details and an invitation share this.
#pragma once

#include "gamedata/records/room_records.h"

class CGameInfo;

inline bool IsFull(const LobbyRoomEntry& room)
{
    return room.players == room.maxPlayers;
}

// Each of these answers the untranslated notice that turns the own user away, or null.

/// The two reasons that hold even for an invited user: a round is on, or there is no seat.
const char* FindSeatRefusal(const LobbyRoomEntry& room);
/// With `anyGuild`, a guild battle does not ask which guild the user is in.
const char* FindJoinRefusal(const CGameInfo& game, const LobbyRoomEntry& room, bool anyGuild);
const char* FindWatchRefusal(const CGameInfo& game, const LobbyRoomEntry& room);

/// The room number that leaves the choice of a room to the server.
constexpr uint8_t kAnyRoom = 255;

// Both start the wait for the answer.
void RequestJoin(uint8_t roomNumber, std::string_view password = {});
void RequestWatch(uint8_t roomNumber);

/// Why the server would not let the user into a room, or make one.
enum class JoinFailure : uint8_t {
    Full = 1,
    NoSuchRoom = 2,
    WrongPassword = 3,
    LevelTooLow = 5,
    NotCreated = 6,
    InPlay = 7,
    CreationRefused = 8,
    NoRoomFound = 11, ///< for kAnyRoom
    NoGuild = 12,
    NotEnoughZel = 14,
};

/// Untranslated; null for a failure that passes in silence.
const char* DescribeJoinFailure(JoinFailure failure);
