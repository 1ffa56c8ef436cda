/*
 * Drives the rank board's tip state directly, without a window: the tally of players per hole as
 * they finish holes or leave, and the conditions under which a tip line is returned or withheld.
 * The tally is indexed by holes finished, so index 0 stands for hole 1 and the busiest hole is the
 * fullest index plus one.
 */
#include "round/score/rank_tips.h"

#include <gtest/gtest.h>

TEST(RankTips, HoleCountsCheckTheirIndexAndStopAtZero)
{
    RankBoardTips tips;
    tips.playerCount = 3;
    tips.holeCounts[0] = 2;
    tips.holeCounts[4] = 1;
    // Four departures meet a player count of 3, so without its floor the count would end at -1. An
    // index outside the table still lowers it.
    for (const int32_t index : {-1, 19, 200, 3}) // none of these holes has anybody on it
        tips.PlayerLeft(index);
    EXPECT_EQ(tips.playerCount, 0) << "the player count stops at 0 too";
    EXPECT_EQ(tips.holeCounts[3], 0);
    EXPECT_EQ(tips.BusiestHole(), 1);

    for (const int32_t hole : {0, 19, -5})
        tips.HoleFinished(hole);
    EXPECT_EQ(tips.holeCounts[0], 2) << "holes outside 1..18 move nobody";
    tips.HoleFinished(1);
    tips.HoleFinished(1);
    tips.HoleFinished(1); // a third finisher of hole 1, whom the board did not count there
    EXPECT_EQ(tips.holeCounts[0], 0);
    EXPECT_EQ(tips.holeCounts[1], 3);
    EXPECT_EQ(tips.BusiestHole(), 2);
    tips.HoleFinished(18);
    EXPECT_EQ(tips.holeCounts[18], 1) << "past the last hole";
    EXPECT_EQ(RankBoardTips().BusiestHole(), 0);
}

TEST(RankTips, TheLinesNeedTheirPlacesAndPriorities)
{
    std::deque<RoomPlayerRecord> players(6);
    for (size_t i = 0; i < players.size(); ++i) {
        players[i].scoreTotal = static_cast<int32_t>(i);
        players[i].rank = static_cast<uint8_t>(i + 1);
    }
    // The sixth (score 5) holing out at -3 has a score of 2: only the first two stay ahead, and it passes three.
    ASSERT_TRUE(HoleInTip(players, 5, -3, "Ana").has_value());
    EXPECT_EQ(HoleInTip(players, 5, -3, "Ana")->priority, 1);
    // A result of -2 gives a score of 3, which passes the player level at 3 and the one at 4.
    EXPECT_FALSE(HoleInTip(players, 5, -2, "Ana").has_value()) << "passing two";
    EXPECT_FALSE(HoleInTip(players, 99, -9, "Ana").has_value());

    RankBoardTips tips;
    tips.holeCounts[8] = 5; // most are on hole 9
    // A hole outside 1..18 reads as 19, the place past the last hole.
    const auto position = [](uint8_t hole) { return hole >= 1 && hole <= 18 ? hole : uint8_t{19}; };
    EXPECT_FALSE(FarBehindTip(tips, 5, position, "Ana").has_value()) << "four holes behind";
    ASSERT_TRUE(FarBehindTip(tips, 4, position, "Ana").has_value());
    EXPECT_FALSE(FarBehindTip(tips, 4, position, "Ana").has_value()) << "once a hole";
    EXPECT_TRUE(tips.Take(LastHoleTip()));
    EXPECT_FALSE(FarBehindTip(tips, 3, position, "Ana").has_value()) << "a line of priority 1 stays";

    RankBoardTips last;
    last.lastPlace = 7;
    EXPECT_TRUE(LastPlaceTip(last, 7, "Ana").has_value());
    EXPECT_FALSE(LastPlaceTip(last, 8, "Ana").has_value());
    last.priority = 3;
    EXPECT_FALSE(LastPlaceTip(last, 7, "Ana").has_value());
}
