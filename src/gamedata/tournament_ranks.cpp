/*
 * Ranks the players of a room, adds up their teams and derives medals from the ranks.
 * RecomputeRanks writes the ranks that GetAwardGrade later reads, so it has to run after scores,
 * Zel or leavers change and before a medal is asked for. GetAwardGrade then corrects the rank and
 * counts the players before GradeOf looks them up in the medal table. CompareRankRows does not use
 * the stored rank but compares the underlying values itself.
 */
#include "gamedata/tournament_ranks.h"

#include "gamedata/game_info.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t kHighestAwardClass = 3;
constexpr size_t kFewestForAwards = 10;
constexpr uint8_t kEarlyLeaveHoles = 3; ///< Who left on one of the first holes of the order is not counted.

/// A range of effective ranks, inclusive; empty when first > last.
struct RankRange {
    // The defaults make an empty range, which is how kNone holds no rank.
    uint8_t first = 1, last = 0;
    bool Holds(int rank) const { return rank >= first && rank <= last; }
};

struct GradeRow {
    uint8_t holes;
    size_t fewest; ///< Counted players.
    RankRange gold, silver, bronze;
};

constexpr RankRange kNone{};
// Rows of one hole count must stay in rising order of their player counts, because GradeOf takes
// the last that fits.
constexpr GradeRow kGradeRows[] = {
    {9, 15, kNone, kNone, {1, 1}},    {9, 19, kNone, {1, 1}, kNone},    {9, 23, kNone, {1, 1}, {2, 2}},
    {9, 27, {1, 1}, {2, 2}, kNone},   {18, 0, kNone, kNone, {1, 1}},    {18, 15, kNone, {1, 1}, {2, 2}},
    {18, 19, {1, 1}, {2, 2}, {3, 3}}, {18, 23, {1, 1}, {2, 2}, {3, 4}}, {18, 27, {1, 1}, {2, 3}, {4, 6}},
};

// With 18 holes and 20 counted players the rows for 0, 15 and 19 fit, and the one for 19 decides:
// rank 3 wins bronze. With 9 holes and 14 counted no row fits, so there is no medal.
AwardGrade GradeOf(uint8_t holes, size_t counted, int rank)
{
    const GradeRow* row = nullptr;
    for (const GradeRow& candidate : kGradeRows)
        if (candidate.holes == holes && counted >= candidate.fewest)
            row = &candidate;
    if (!row)
        return AwardGrade::None;
    if (row->gold.Holds(rank))
        return AwardGrade::Gold;
    if (row->silver.Holds(rank))
        return AwardGrade::Silver;
    if (row->bronze.Holds(rank))
        return AwardGrade::Bronze;
    return AwardGrade::None;
}

} // namespace

void RecomputeRanks(std::deque<RoomPlayerRecord>& players, TeamSumRule rule, TeamSums& sums)
{
    // One key a player still in the game, lower first: the score, then the Zel turned round so that more comes first.
    struct Entry {
        uint64_t key;
        RoomPlayerRecord* player;
    };
    std::vector<Entry> playing;
    playing.reserve(players.size());
    for (RoomPlayerRecord& player : players) {
        if (player.HasLeft()) {
            // Among 30 players a key of 2 gives rank 28 and a key of 0 gives rank 30.
            player.rank = static_cast<uint8_t>(players.size() - player.giveUpRank);
            continue;
        }
        // Flipping the top bit makes signed scores sort correctly as unsigned: -2 becomes
        // 0x7FFFFFFE, 3 becomes 0x80000003.
        const uint64_t score = static_cast<uint32_t>(player.scoreTotal) ^ 0x80000000u;
        // The complement is taken in 32 bits and so stays out of the score's half. 100 Zel gives
        // 0xFFFFFF9B, which sorts before 50 Zel with 0xFFFFFFCD.
        playing.push_back({score << 32 | ~static_cast<uint32_t>(player.zelTotal), &player});
    }
    // The sort need not be stable, since entries with equal keys get the same rank.
    std::sort(playing.begin(), playing.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    for (size_t i = 0; i < playing.size(); ++i) {
        const bool tied = i > 0 && playing[i - 1].key == playing[i].key;
        playing[i].player->rank = tied ? playing[i - 1].player->rank : static_cast<uint8_t>(i + 1);
    }

    // Comes after the ranking, because the points are sums of the new ranks.
    sums = {};
    for (const RoomPlayerRecord& player : players) {
        // The team is used as an index below, so a player whose team has no sum is passed over.
        if (player.team >= sums.size() || (rule == TeamSumRule::WithoutLeavers && player.HasLeft()))
            continue;
        sums[player.team].points += player.rank;
        sums[player.team].zel += static_cast<uint32_t>(player.zelTotal);
    }
}

bool CompareRankRows(const RoomPlayerRecord& a, const RoomPlayerRecord& b)
{
    if (a.giveUpRank != b.giveUpRank)
        return a.giveUpRank > b.giveUpRank;
    if (a.scoreTotal != b.scoreTotal)
        return a.scoreTotal < b.scoreTotal;
    if (a.zelTotal != b.zelTotal)
        return static_cast<uint32_t>(a.zelTotal) > static_cast<uint32_t>(b.zelTotal);
    // Splits players whom RecomputeRanks would give the same rank.
    return a.turnOrder < b.turnOrder;
}

AwardGrade GetAwardGrade(const std::deque<RoomPlayerRecord>& players, size_t slot, const AwardFacts& facts)
{
    if (players.size() < kFewestForAwards || slot >= players.size())
        return AwardGrade::None;
    const RoomPlayerRecord& player = players[slot];
    if (player.rankValue > kHighestAwardClass)
        return AwardGrade::None;

    size_t counted = 0;
    int aboveWithoutAward = 0;
    for (const RoomPlayerRecord& other : players) {
        // Without a position function the position is 0, and then every leaver is counted. So is
        // one whose hole is not in the order (19).
        const uint8_t position = facts.positionOfHole ? facts.positionOfHole(other.currentHole) : 0;
        if (!other.HasLeft() || position < 1 || position > kEarlyLeaveHoles)
            ++counted;
        // At rank 3, with one player above whose class is over 3, the player is judged as rank 2.
        if (!other.HasLeft() && other.rank < player.rank && other.rankValue > kHighestAwardClass)
            ++aboveWithoutAward;
    }
    return GradeOf(facts.holeCount, counted, int{player.rank} - aboveWithoutAward);
}

AwardGrade GetAwardGrade(const CGameInfo& game, UserNumber user, bool online)
{
    const AwardFacts facts{game.GetHoleCount(), [&game](uint8_t hole) { return game.FindSlot18(hole); }};
    return GetAwardGrade(game.room.players, game.GetSlotOfUser(user, kNoPlayerSlot, online), facts);
}
