// The texts of the ranking rows and of the own record. The rig's content translates them.
#include "gamedata/levels.h"
#include "gamedata/records/user_record.h"
#include "ranking/rows/rank_texts.h"
#include "support/ranking/ranking_rig.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace {

// Checks the wording of ranking values, rank changes and the player's own statistics by calling
// the text functions directly. A RankValue is 32 raw bits whose meaning depends on the category,
// so Float and Whole build the two readings of it. The expected texts fix the number of decimals,
// the percent sign and the point at which a value gives way to a notice.
RankValue Float(float value)
{
    return {std::bit_cast<uint32_t>(value)};
}

RankValue Whole(int32_t value)
{
    // A negative number keeps its bit pattern: -1 becomes 0xFFFFFFFF, which the function under
    // test must turn back into a signed value.
    return {static_cast<uint32_t>(value)};
}

// The tests do not name the rig, but it has to be alive while they run, because the texts come
// from its content.
struct RankTexts : testing::Test {
    RankingRig rig;
};

TEST_F(RankTexts, ValuesShowByCategoryAndWildOnesAsNoRecord)
{
    const struct {
        RankValue value;
        uint32_t category;
        std::string text;
    } cases[] = {
        {Float(78.914f), 1, "78.91"},
        {Float(1234.5f), 0, "1234.50"},
        {Whole(72), 4, "72"},
        {Whole(-1), 4, "No record"}, // the bits read as a float are not a number
        {Float(45.55f), 2, "45.5%"},
        {Float(61.0f), 3, "61.0%"},
        {Float(55.25f), 7, "55.25%"},
        {Float(12.0f), 5, "12.0%"},
        {Float(9000.5f), 1, "No record"},
        {Float(-9001.0f), 2, "No record"},
        {Float(std::numeric_limits<float>::quiet_NaN()), 1, "No record"},
        {Float(std::numeric_limits<float>::infinity()), 7, "No record"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserValueText(c.value, c.category), c.text) << c.category << " " << c.text;

    EXPECT_EQ(LadderRateText(Float(62.5f)), "62.50%");
    EXPECT_EQ(LadderRateText(Float(std::numeric_limits<float>::quiet_NaN())), "No games");
    EXPECT_EQ(LadderRecordText(0, 0, 0), "No games");
    EXPECT_EQ(LadderRecordText(5, 2, 1), "5W-2L-1D");
}

TEST_F(RankTexts, SchoolValuesHaveNoUpperBound)
{
    SchoolRankEntry entry;
    entry.wholeValue = 90'000;
    entry.value = Float(25'000.5f);
    // Category 0 takes wholeValue, and the other categories here read the bits of value as a float
    // (2, 3) or as a whole number (1, 4).
    EXPECT_EQ(SchoolValueText(entry, 0), "90000");
    EXPECT_EQ(SchoolValueText(entry, 3), "25000.50");
    entry.value = Float(-9'500.0f);
    EXPECT_EQ(SchoolValueText(entry, 2), "No record");
    entry.value = Whole(17);
    EXPECT_EQ(SchoolValueText(entry, 1), "17");
    EXPECT_EQ(SchoolValueText(entry, 4), "17");
}

TEST_F(RankTexts, ExperienceCountsEveryLowerLevelAndNoMoreThanTheTable)
{
    EXPECT_EQ(TotalExperience(0, 40), 40u);
    // The table entry one below the level holds the sum of the levels already passed, so level 1
    // adds entry 0 and level 0 adds nothing.
    EXPECT_EQ(TotalExperience(1, 40), GetPlayerLevel(0).cumulative + 40);
    const uint32_t allLevels = GetPlayerLevel(kPlayerLevels - 1).cumulative;
    // A level past the table's end uses the last entry instead of reading beyond it.
    EXPECT_EQ(TotalExperience(60, 40), allLevels + 40);
    EXPECT_EQ(TotalExperience(UINT16_MAX, 0), allLevels);

    UserRankEntry entry;
    entry.level = 2;
    entry.experience = 5;
    entry.count = 99;
    EXPECT_EQ(UserCountValue(entry, 0), GetPlayerLevel(1).cumulative + 5);
    EXPECT_EQ(UserCountValue(entry, 1), 99u);
}

TEST_F(RankTexts, ChangesOfRank)
{
    // A previous rank of 0 means there was none. Otherwise the smaller rank is the better one, so
    // going from 3 to 5 is a fall of two places.
    EXPECT_EQ(RankChangeOf(5, 0).kind, RankChange::New);
    EXPECT_EQ(RankChangeOf(5, 3).kind, RankChange::Fallen);
    EXPECT_EQ(RankChangeOf(5, 3).places, 2u);
    EXPECT_EQ(RankChangeOf(3, 5).kind, RankChange::Risen);
    EXPECT_EQ(RankChangeOf(3, 3).kind, RankChange::Same);
}

TEST_F(RankTexts, TheOwnRecord)
{
    RoundStatsRecord stats;
    EXPECT_EQ(OwnAverageText(stats), "No record");
    EXPECT_EQ(OwnFairwayText(stats), "No record");
    EXPECT_EQ(OwnPuttingText(stats), "No record");
    EXPECT_EQ(OwnLadderRateText(stats), "No games");

    stats.holesPlayed = 40;
    stats.holesNotCounted = 4; // 36 holes count
    stats.strokesOverPar = 10;
    stats.fairwayHits = 27;
    stats.putts = 80;
    stats.holedPutts = 30;
    stats.ladderWins = 3;
    stats.ladderLosses = 4;
    stats.ladderDraws = 3; // a draw is half a win, in whole games
    // 10 over par in 36 holes is 5 over in 18, and 72 + 5 gives 77.00.
    EXPECT_EQ(OwnAverageText(stats), "77.00");
    // 27 of 36 counted holes are 75.0%, and 30 holed of 80 putts are 37.5%.
    EXPECT_EQ(OwnFairwayText(stats), "75.0%");
    EXPECT_EQ(OwnPuttingText(stats), "37.5%");
    // The 3 draws give 3 / 2 = 1 whole win, so (3 + 1) of 10 games is 40.00; with half wins kept
    // it would be 45.00.
    EXPECT_EQ(OwnLadderRateText(stats), "40.00");

    // More holes left out than played count as none.
    stats.holesNotCounted = 50;
    EXPECT_EQ(OwnAverageText(stats), "No record");
}

} // namespace
