// The set-up of a round that is played on this machine: the seats of family play, as the round reads them from the
// room's player list, and the holes and pins that family play and the lone practice both draw.
#pragma once

#include "gamedata/basics/game_mode.h"
#include "gamedata/records/room_records.h"

#include <array>
#include <functional>
#include <list>
#include <string>
#include <string_view>

class CGameInfo;
struct RoundSettings;
struct UserInfoRecord;

/// Names and ids of family players take at most this many bytes, which leaves their 22-byte fields terminated.
constexpr size_t kFamilyNameBytes = 21;

/// "Jogador%d" (as the translations have it) with the slot number from 1: the name of a family player who gave none.
std::string DefaultFamilyName(size_t slot);

/// Chance, 0 to kRandomMax; the seeded source unless a test gives its own.
using RandomSource = std::function<int()>;

/// Writes the hole count and selection (18 holes are always played from the first) and fills the first `count`
/// entries of the hole order: from hole 1, from hole 10, or a run of consecutive holes that starts at random. Each of
/// those holes then draws one of its three pins. The rest of the order is left as it was.
void PlanHoles(RoundSettings& round, uint8_t count, HoleSelection selection, const RandomSource& random);

/// One of the four places at the family table.
struct LocalSeat {
    bool taken = false;
    std::string_view name;
    uint8_t team = 0; ///< 0 red, 1 blue, 2 none; an empty seat has 0.
    uint8_t level = 0;
};

/// The room player of a seat: its slot as the user number (kNoUser when empty), the name as id and nickname, the
/// player number from 1, no title, and the team and level in the state word.
UserListEntry MakeSeatEntry(size_t slot, const LocalSeat& seat);

/// Replaces the room's player list by the four seats, in slot order.
void FillSeats(std::list<UserListEntry>& players, const std::array<LocalSeat, 4>& seats);

/// The table as family play begins it: slots 1 and 2 named by DefaultFamilyName and 3 and 4 empty, all at the
/// account's level and title and without items; three front holes of the first course, in stroke play without a time
/// limit.
void SetUpFamilyTable(CGameInfo& game);

/// What a player may not take into a round at the slot's level: parts above it go back to the character's defaults,
/// a caddie above it or resting stays at home, and a club set above it gives way to the basic one.
void FitOutfitToLevel(const CGameInfo& game, UserInfoRecord& slot);
