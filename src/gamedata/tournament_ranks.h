// The ranking rules of the thirty-player rounds: how a room player's rank and the two teams' sums are worked out, how
// the rows of a rank board are ordered, and which medal a player would win now. Every rank board, the podium, the
// lobby's result windows and the lobby's room list use these, and nothing else writes a room player's rank.
#pragma once

#include "gamedata/state/room_state.h"
#include "gamedata/state/round_state.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

class CGameInfo;

enum class AwardGrade : uint8_t { Gold = 0, Silver = 1, Bronze = 2, None = 3 };

/// Whether the team sums take in the players who have left. The tournament's own board does; the others do not.
enum class TeamSumRule : uint8_t { WithLeavers, WithoutLeavers };

using TeamSums = std::array<TeamTotal, kTeams>;

/// Writes every room player's rank: a player who left takes (players - place key) in 8 bits; any other ranks one
/// below each player still in the game with a lower score, or an equal score and more Zel. Equal players share a
/// rank, and the next one skips them (1, 1, 3). Then the sums are cleared and each player's rank and Zel are added
/// to the team's. Costs a sort.
void RecomputeRanks(std::deque<RoomPlayerRecord>& players, TeamSumRule rule, TeamSums& sums);

/// True when `a` goes above `b` on a board: the higher place key, then the lower score, the more Zel and the lower
/// turn order. Use with a stable sort so that equal rows keep their order.
bool CompareRankRows(const RoomPlayerRecord& a, const RoomPlayerRecord& b);

/// What the medal rule needs to know of the round.
struct AwardFacts {
    uint8_t holeCount = 0;
    /// The 1-based position of a hole number in the order of play, 19 when it is not there.
    std::function<uint8_t(uint8_t hole)> positionOfHole;
};

/// The medal that the player at `slot` would win now; None for a slot outside the list (such as kNoPlayerSlot), for
/// fewer than ten players, and for an award class above 3. Players who left on the first three holes are not
/// counted, and players above the player who can win nothing do not push the player down.
AwardGrade GetAwardGrade(const std::deque<RoomPlayerRecord>& players, size_t slot, const AwardFacts& facts);

/// The same for a user of the room, from the game state, as the lobby sees it: outside a round. `online` as for
/// CGameInfo::GetSlotOfUser.
AwardGrade GetAwardGrade(const CGameInfo& game, UserNumber user, bool online);
