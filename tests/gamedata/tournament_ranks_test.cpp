/*
 * Checks how a tournament room is ranked, how its rows are ordered on the board and which medals
 * follow. The cases describe players as short P rows, Room turns these into the records the game
 * works on, and RecomputeRanks writes a rank into each record and fills the team sums.
 * GetAwardGrade is asked only after that, because the medal cases rely on the stored ranks.
 * CountedRanks works out the same ranks by plain counting, as an independent answer to compare
 * with.
 */
#include "gamedata/tournament_ranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr auto L = RoomPlayerStatus::Left;

/// One room player: score, Zel, and what else a case needs.
struct P {
    // The cases fill these members by position, so their order must not change. A {} written for
    // the status gives the enum's zero value and not the default below; the default applies only
    // when the row ends earlier.
    int32_t score = 0;
    int32_t zel = 0;
    RoomPlayerStatus status = RoomPlayerStatus::Playing;
    // Used for ranking only once the player has left: the rank is then the number of players minus
    // this key. On the board, rows with a higher key come first.
    uint8_t placeKey = 30;
    uint8_t team = kRedTeam;
    uint8_t turn = 0;
    uint32_t awardClass = 0;
    uint8_t hole = 5;
};

std::deque<RoomPlayerRecord> Room(const std::vector<P>& players)
{
    std::deque<RoomPlayerRecord> room;
    for (const P& p : players)
        room.push_back({.team = p.team,
                        .status = p.status,
                        .scoreTotal = p.score,
                        .zelTotal = p.zel,
                        .currentHole = p.hole,
                        .turnOrder = p.turn,
                        .giveUpRank = p.placeKey,
                        .rankValue = p.awardClass});
    return room;
}

std::vector<int> Ranks(std::vector<P> players)
{
    std::deque<RoomPlayerRecord> room = Room(players);
    TeamSums sums;
    RecomputeRanks(room, TeamSumRule::WithLeavers, sums);
    std::vector<int> ranks;
    for (const RoomPlayerRecord& player : room)
        ranks.push_back(player.rank);
    return ranks;
}

/// The rank of every player by the counting rule: one plus those still playing who are strictly better.
std::vector<int> CountedRanks(const std::deque<RoomPlayerRecord>& room)
{
    std::vector<int> ranks;
    for (const RoomPlayerRecord& p : room) {
        if (p.status == L) {
            // The cast keeps the result in 8 bits, as the expected ranks need: 2 players with key
            // 3 give -1, which becomes 255.
            ranks.push_back(static_cast<uint8_t>(room.size() - p.giveUpRank));
            continue;
        }
        int rank = 1;
        // The loop also meets p itself, which is never strictly better than itself and so adds
        // nothing. Equal players get the same count and share a rank.
        for (const RoomPlayerRecord& q : room)
            if (q.status != L && (q.scoreTotal < p.scoreTotal ||
                                  (q.scoreTotal == p.scoreTotal && uint32_t(q.zelTotal) > uint32_t(p.zelTotal))))
                ++rank;
        ranks.push_back(rank);
    }
    return ranks;
}

} // namespace

TEST(TournamentRanks, TiesShareARankAndLeaversTakeTheirPlaceKey)
{
    // In the leaver case the scores are 3, -9 and 1. The -9 belongs to the leaver, who is skipped
    // when the others are counted, so they rank 2 and 1, and the leaver gets 3 - 2 = 1. A Zel of
    // -1 reads as 4294967295 and beats 5.
    const struct {
        const char* what;
        std::vector<P> players;
        std::vector<int> ranks;
    } cases[] = {
        {"no players", {}, {}},
        {"two tie, the third skips", {{-2, 10}, {-2, 10}, {0, 10}}, {1, 1, 3}},
        {"more Zel breaks a tie", {{-1, 50}, {-1, 80}, {-1, 50}, {2, 900}}, {2, 1, 2, 4}},
        {"Zel compares unsigned", {{0, -1}, {0, 5}}, {1, 2}},
        {"a leaver is not counted and ranks players - key", {{3, 0}, {-9, 0, L, 2}, {1, 0}}, {2, 1, 1}},
        {"a key of the room's size wraps to 0", {{0, 0}, {0, 0, L, 2}}, {1, 0}},
        {"a key above the room's size wraps in 8 bits", {{0, 0}, {0, 0, L, 3}}, {1, 255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ranks(c.players), c.ranks) << c.what;
}

TEST(TournamentRanks, SortingGivesTheCountingRuleOnThirtyPlayers)
{
    std::vector<P> players;
    // Score and Zel repeat together every 20 players, so 0 and 20 tie, and so on up to 9 and 29.
    // Players 4, 13 and 22 have left; the key of each is 29, giving rank 30 - 29 = 1.
    for (int i = 0; i < 30; ++i)
        players.push_back({(i * 7) % 5 - 2, (i * 13) % 4 * 10, i % 9 == 4 ? L : RoomPlayerStatus::Playing,
                           static_cast<uint8_t>(30 - i % 3)});
    std::deque<RoomPlayerRecord> room = Room(players);
    TeamSums sums;
    RecomputeRanks(room, TeamSumRule::WithLeavers, sums);
    std::vector<int> ranks;
    for (const RoomPlayerRecord& p : room)
        ranks.push_back(p.rank);
    EXPECT_EQ(ranks, CountedRanks(room));
}

TEST(TournamentRanks, OnlyTheTournamentsOwnBoardAddsTheLeaversToTheTeamSums)
{
    std::deque<RoomPlayerRecord> room =
        Room({{-2, 100, {}, 30, kRedTeam}, {0, 40, {}, 30, kBlueTeam}, {1, 7, L, 3, kRedTeam}, {0, 1, {}, 30, 9}});
    // Both start at 99 to show that RecomputeRanks sets the sums afresh and does not add to what
    // was there.
    TeamSums with{{{99, 99}, {99, 99}}}, without = with;
    RecomputeRanks(room, TeamSumRule::WithLeavers, with);
    RecomputeRanks(room, TeamSumRule::WithoutLeavers, without);
    // Ranks 1, 2, (4 - 3) = 1, and 2 for the one of no known team, who adds to neither.
    EXPECT_EQ(with[kRedTeam].points, 2u);
    // The leaver's 7 Zel joins the 100 of the other red player. The points are summed ranks, 1 + 1
    // with the leaver and 1 without.
    EXPECT_EQ(with[kRedTeam].zel, 107u);
    EXPECT_EQ(without[kRedTeam].points, 1u);
    EXPECT_EQ(without[kRedTeam].zel, 100u);
    EXPECT_EQ(with[kBlueTeam].points, 2u);
    EXPECT_EQ(without[kBlueTeam].zel, 40u);
}

TEST(TournamentRanks, BoardRowsGoByPlaceKeyScoreZelThenTurnAndKeepEqualRows)
{
    std::deque<RoomPlayerRecord> room = Room({
        {0, 0, L, 1, 0, 1}, // 0: left first, last
        {-3, 0, {}, 30, 0, 5},
        {-1, 10, {}, 30, 0, 2},
        {-1, 20, {}, 30, 0, 9},
        {-1, 10, {}, 30, 0, 1},
        {0, 0, L, 2, 0, 0}, // 5: left later, above the first leaver
        {2, 0, {}, 30, 0, 3},
    });
    for (size_t i = 0; i < room.size(); ++i)
        room[i].userNumber = static_cast<UserNumber>(i);
    // Row 6 with score 2 stays above row 5 with score 0, because the place key is compared before
    // the score. Among the three rows at -1, 20 Zel leads, and the two with 10 are settled by
    // turn, 1 before 2.
    std::stable_sort(room.begin(), room.end(), CompareRankRows);
    std::vector<UserNumber> order;
    for (const RoomPlayerRecord& p : room)
        order.push_back(p.userNumber);
    EXPECT_EQ(order, (std::vector<UserNumber>{1, 3, 4, 2, 6, 5, 0}));
}

TEST(TournamentRanks, MedalsFollowHolesCountedPlayersAndEffectiveRank)
{
    // The positions of hole numbers: hole h at position h.
    const AwardFacts nine{9, [](uint8_t hole) { return hole >= 1 && hole <= 18 ? hole : uint8_t{19}; }};
    AwardFacts eighteen = nine;
    eighteen.holeCount = 18;

    // Player i scores i, so ranks run 1, 2, 3 without ties and index 0 is the winner. Only the
    // winner can be given an award class.
    const auto room = [](int size, int rank1Class = 0) {
        std::vector<P> players;
        for (int i = 0; i < size; ++i)
            players.push_back({i, 0, {}, 30, 0, 0, i == 0 ? uint32_t(rank1Class) : 0u});
        std::deque<RoomPlayerRecord> records = Room(players);
        TeamSums sums;
        RecomputeRanks(records, TeamSumRule::WithLeavers, sums);
        return records;
    };
    const struct {
        const char* what;
        std::deque<RoomPlayerRecord> players;
        // A reference is enough even for the facts written in place in the last case: brace
        // initialization keeps that temporary alive as long as the array.
        const AwardFacts& facts;
        // A closing None marks where the medals stop. With a winner of class 4 the second player
        // is treated as the best, which is why the one bronze for 14 players moves to index 1.
        std::vector<AwardGrade> grades; ///< Of the first players, in order.
    } cases[] = {
        {"nine players win nothing", room(9), eighteen, {AwardGrade::None}},
        {"18 holes, 14 players: bronze for the best", room(14), eighteen, {AwardGrade::Bronze, AwardGrade::None}},
        {"9 holes, 14 players: nothing", room(14), nine, {AwardGrade::None}},
        {"9 holes, 15", room(15), nine, {AwardGrade::Bronze, AwardGrade::None}},
        {"9 holes, 23", room(23), nine, {AwardGrade::Silver, AwardGrade::Bronze, AwardGrade::None}},
        {"9 holes, 27", room(27), nine, {AwardGrade::Gold, AwardGrade::Silver, AwardGrade::None}},
        {"18 holes, 23",
         room(23),
         eighteen,
         {AwardGrade::Gold, AwardGrade::Silver, AwardGrade::Bronze, AwardGrade::Bronze, AwardGrade::None}},
        {"18 holes, 30",
         room(30),
         eighteen,
         {AwardGrade::Gold, AwardGrade::Silver, AwardGrade::Silver, AwardGrade::Bronze, AwardGrade::Bronze,
          AwardGrade::Bronze, AwardGrade::None}},
        {"a winner of class 4 wins nothing and does not push the next down",
         room(14, 4),
         eighteen,
         {AwardGrade::None, AwardGrade::Bronze, AwardGrade::None}},
        {"another hole count gives nothing", room(30), AwardFacts{12, nine.positionOfHole}, {AwardGrade::None}},
    };
    for (const auto& c : cases)
        for (size_t i = 0; i < c.grades.size(); ++i)
            EXPECT_EQ(GetAwardGrade(c.players, i, c.facts), c.grades[i]) << c.what << ", player " << i;

    auto players = room(15);
    // Both an empty slot and an index just past the end are answered with None.
    EXPECT_EQ(GetAwardGrade(players, kNoPlayerSlot, eighteen), AwardGrade::None);
    EXPECT_EQ(GetAwardGrade(players, players.size(), eighteen), AwardGrade::None);
    // With 15 counted the second has silver-less bronze; one who left on the second hole drops it to 14.
    EXPECT_EQ(GetAwardGrade(players, 1, eighteen), AwardGrade::Bronze);
    players.back().status = L;
    // The ranks are not recomputed here, so only the number of counted players changes. Leaving at
    // position 2 takes the player out of the count, while leaving at position 4 keeps it at 15.
    players.back().currentHole = 2;
    EXPECT_EQ(GetAwardGrade(players, 1, eighteen), AwardGrade::None);
    players.back().currentHole = 4;
    EXPECT_EQ(GetAwardGrade(players, 1, eighteen), AwardGrade::Bronze);
}
