/*
 * Decides which of two rooms or users a list shows first, for a chosen column and direction.
 * GoesBefore handles direction and special cases and leaves the column to Precedes. OrderKey
 * expresses the users' order as a number, so it must agree with the users' Precedes wherever two
 * keys differ.
 */
#include "lobby/pages/room_list/list_order.h"

#include "base/text.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/room_admission.h"

#include <tuple>

namespace {

/// What stands in the way of playing there now, the worst first.
auto ObstaclesOf(const LobbyRoomEntry& room)
{
    // Tuples compare from the left, with false before true. A full waiting room (0,0,1,0)
    // therefore precedes one in play (0,1,0,0), and a private one (1,0,0,0) follows both.
    return std::tuple(!room.isPublic, !room.isWaiting, room.isWaiting && IsFull(room), room.isWaiting && room.isIdle);
}

bool Precedes(const LobbyState& lobby, const LobbyRoomEntry& a, const LobbyRoomEntry& b, RoomColumn column)
{
    switch (column) {
    case RoomColumn::State: return ObstaclesOf(a) < ObstaclesOf(b);
    case RoomColumn::Number: return a.roomNumber < b.roomNumber;
    case RoomColumn::Title: return CompareNoCase(a.title, b.title) < 0;
    case RoomColumn::Holes: return a.holeCount < b.holeCount;
    case RoomColumn::GameType:
        return lobby.ChannelHas(LobbyChannelEntry::kTournament) ? a.matchId > b.matchId : a.mode < b.mode;
    case RoomColumn::Players: return a.maxPlayers < b.maxPlayers;
    default: return a.course < b.course;
    }
}

bool Precedes(const LobbyState& lobby, const LobbyUserEntry& a, const LobbyUserEntry& b, UserColumn column)
{
    switch (column) {
    case UserColumn::Sex: return a.look.IsFemale() && !b.look.IsFemale();
    case UserColumn::Level:
        return lobby.ChannelHas(LobbyChannelEntry::kLadder) ? a.ladderPoints > b.ladderPoints : a.level > b.level;
    case UserColumn::Guild: return a.guild.id != 0 && (b.guild.id == 0 || a.guild.id < b.guild.id);
    default: return CompareNoCase(a.nickname, b.nickname) < 0;
    }
}

} // namespace

bool GoesBefore(const LobbyState& lobby, const LobbyRoomEntry* a, const LobbyRoomEntry* b, ListOrder<RoomColumn> order)
{
    // Tested before the direction, so fillers stay last when the order is reversed. Two nulls give
    // false, a tie.
    if (!a || !b)
        return a != nullptr;
    // Of two rooms of one size, the emptier comes first either way.
    if (order.column == RoomColumn::Players && a->maxPlayers == b->maxPlayers)
        return a->players < b->players;
    // Reversing swaps the arguments instead of negating the result; negation would make equal
    // rooms each precede the other.
    return order.reversed ? Precedes(lobby, *b, *a, order.column) : Precedes(lobby, *a, *b, order.column);
}

bool GoesBefore(const LobbyState& lobby, const LobbyUserEntry* a, const LobbyUserEntry* b, ListOrder<UserColumn> order)
{
    // Both pointers must be real users here.
    return order.reversed ? Precedes(lobby, *b, *a, order.column) : Precedes(lobby, *a, *b, order.column);
}

uint64_t OrderKey(const LobbyState& lobby, const LobbyUserEntry& user, UserColumn column)
{
    switch (column) {
    case UserColumn::Sex: return user.look.IsFemale() ? 0 : 1;
    case UserColumn::Level:
        // Subtracting puts high values first: level 30 gives 225 and level 10 gives 245.
        return lobby.ChannelHas(LobbyChannelEntry::kLadder) ? UINT32_MAX - user.ladderPoints : UINT8_MAX - user.level;
    case UserColumn::Guild: return user.guild.id != 0 ? user.guild.id : UINT64_MAX;
    default: {
        // A shorter name goes before a longer one that it begins, as the zeros of the padding do.
        uint64_t key = 0;
        // The first letter takes the highest byte: "Ab" becomes 0x6162000000000000, below "abc"
        // with 0x6162630000000000.
        const std::string_view name = user.nickname.View();
        for (size_t i = 0; i < sizeof(key); ++i)
            key = key << 8 | (i < name.size() ? static_cast<uint8_t>(ToLowerAscii(name[i])) : 0);
        return key;
    }
    }
}
