/*
 * Checks how a round's result becomes award rows and experience. Small hand-built player records
 * go into the row ordering, and a simulated round with chosen player counts per hole goes into the
 * experience sums. The experience bar is started with a level, its points and a gain, then stepped
 * until it reports that it is done. The bar works in tenths of a point while levels and gains are
 * given in whole points, so expected bar values are ten times the points.
 */
#include "round/score/award_rules.h"

#include "gamedata/levels.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

namespace {

// Packs the place into the upper four bits and the position into the lower four, so Player(2, 3)
// holds 0x23. A position up to 15 fits, which lets a case pass 9 as a position that gets no row; a
// larger one would spill into the place.
PlayerRoundRecord Player(int place, int position, bool left = false, int32_t score = 0, int32_t zel = 0)
{
    PlayerRoundRecord player;
    player.turnNibbles = static_cast<uint8_t>(place << 4 | position);
    player.state = left ? PlayerRoundRecord::kLeft : 0;
    player.totalScore = static_cast<uint32_t>(score);
    player.roundZel.Set(zel);
    return player;
}

/// Counts a bar to its end in steps of one second's worth, and lists the levels it passed.
std::vector<int> CountOut(ExperienceBar& bar)
{
    std::vector<int> levels;
    // The guard ends the loop for a bar that never reports done, so the test fails on its
    // expectations instead of hanging. A step reports at most one level, hence one entry for each
    // level passed.
    for (int guard = 0; !bar.done && guard < 100000; ++guard)
        if (StepExperience(bar, 100).levelledUp)
            levels.push_back(bar.level);
    return levels;
}

} // namespace

TEST(AwardRules, RowsFollowEachModesOrderAndBadPositionsStayEmpty)
{
    const struct {
        const char* what;
        GameMode mode;
        std::vector<PlayerRoundRecord> players;
        // Each entry is an index into `players`, listed from the first row down. In the first case
        // index 1 holds position 1 and so leads; rows left over hold kNoRow.
        RowOrder order;
    } cases[] = {
        {"stroke by position", GameMode::Stroke, {Player(2, 2), Player(1, 1), Player(2, 3)}, {1, 0, 2, kNoRow}},
        {"a leaver takes no row", GameMode::Stroke, {Player(1, 1), Player(1, 2, true)}, {0, kNoRow, kNoRow, kNoRow}},
        {"positions 0 and 9 are not placed",
         GameMode::Stroke,
         {Player(1, 0), Player(1, 9), Player(1, 1)},
         {2, kNoRow, kNoRow, kNoRow}},
        {"ladder: the greater score first",
         GameMode::Ladder,
         {Player(1, 1, false, 1), Player(1, 2, false, 3)},
         {1, 0, kNoRow, kNoRow}},
        {"ladder: equal scores, more Zel",
         GameMode::Ladder,
         {Player(1, 1, false, 2, 5), Player(1, 2, false, 2, 9)},
         {1, 0, kNoRow, kNoRow}},
        {"ladder: who left goes second",
         GameMode::Ladder,
         {Player(1, 1, true, 9), Player(1, 2)},
         {1, 0, kNoRow, kNoRow}},
        {"Zel battle by place, then the leavers",
         GameMode::ZelBattle,
         {Player(2, 1, true), Player(2, 2), Player(1, 3), Player(2, 4)},
         {2, 1, 3, 0}},
        {"guild battle: the two seats", GameMode::GuildBattle, {}, {0, 1, kNoRow, kNoRow}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillOrder(c.mode, c.players), c.order) << c.what;

    // Match is ordered from the two sides, so the player list stays empty. Holes won decide first
    // and Zel only breaks a tie: at 2 against 2 the side with 10 Zel leads, while at 3 against 2
    // that Zel no longer helps.
    std::vector<PlayerInfoRecord> sides(2);
    sides[0].holesWon = 2;
    sides[1].holesWon = 2;
    sides[1].roundZel.Set(10);
    EXPECT_EQ(FillOrder(GameMode::Match, {}, sides), (RowOrder{1, 0, kNoRow, kNoRow})) << "equal holes, more Zel";
    sides[0].holesWon = 3;
    EXPECT_EQ(FillOrder(GameMode::Match, {}, sides), (RowOrder{0, 1, kNoRow, kNoRow}));
}

TEST(AwardRules, TheFirstPlaceCountsTheHolesOfTheOrderWhateverTheirNumbers)
{
    TestRound round;
    round.AllocHoles();
    // The order plays 18, 3, 12 and 7 of a four-hole round; hole 5 is not played and must not count.
    const std::array<uint8_t, 18> order{18, 3, 12, 7, 5};
    round.GetHole(18)->activePlayers = 2;
    round.GetHole(3)->activePlayers = 2;
    round.GetHole(12)->activePlayers = 3;
    round.GetHole(7)->activePlayers = 4;
    round.GetHole(5)->activePlayers = 4;
    // Two holes of two: 2 x (2 - 1); one of three and one of four: nothing (one hole less one).
    EXPECT_EQ(FirstPlaceExperience(round, order, 4), 2);
    // Holes 12 and 7 now make two holes of three players, which adds 3 x (2 - 1) to the 2 from
    // before, 5 in all. Hole 5 also gets three, so counting it by mistake would give 3 x (3 - 1)
    // and show up as 8.
    round.GetHole(5)->activePlayers = 3;
    round.GetHole(7)->activePlayers = 3;
    EXPECT_EQ(FirstPlaceExperience(round, order, 4), 2 + 3 * (2 - 1));
    EXPECT_EQ(FirstPlaceExperience(round, order, 0), 0);

    // Place 1 earns the same 5 as above. Place 2 earns one less per group: 1 for the holes of two
    // and 2 for the holes of three, together 3. Places outside the table, such as 0 and 7, earn
    // nothing.
    const HoleCounts counts = CountHolesByPlayers(round, order, 4);
    EXPECT_EQ(OfflineStrokeGain(counts, 1), 2 * 1 + 3 * 1);
    EXPECT_EQ(OfflineStrokeGain(counts, 2), 1 * 1 + 2 * 1);
    EXPECT_EQ(OfflineStrokeGain(counts, 0), 0);
    EXPECT_EQ(OfflineStrokeGain(counts, 7), 0);
    EXPECT_EQ(ExperienceOf(19, 0), 0);
}

TEST(AwardRules, TheBarCountsAGainInRaisingOneLevelAtATime)
{
    const int needed0 = static_cast<int>(GetPlayerLevel(0).needed),
              needed1 = static_cast<int>(GetPlayerLevel(1).needed);
    // The gain is built in three parts: 5 points finish level 0, `needed1` fills level 1, and 7
    // are left over in level 2, which the bar holds as 70 tenths.
    ExperienceBar bar = ExperienceBar::Start(0, needed0 - 5, 5 + needed1 + 7);
    EXPECT_EQ(CountOut(bar), (std::vector{1, 2}));
    EXPECT_EQ(bar.level, 2);
    EXPECT_EQ(bar.experience, 70);

    ExperienceBar still = ExperienceBar::Start(3, 40, 0);
    EXPECT_TRUE(still.done) << "a gain of 0 does not count";
    EXPECT_FALSE(StepExperience(still, 100).levelledUp);
    EXPECT_EQ(still.experience, 400);
}

TEST(AwardRules, ALossStopsAtZeroAndTheTopLevelStopsFull)
{
    const struct {
        const char* what;
        int level, experience, gain;
        // The start values are whole points, so 30 less 12 ends at 18 points, written 180. A loss
        // of 95 would pass zero and is held there with the level kept.
        int endLevel, endExperience; ///< In tenths.
        size_t levelUps;
    } cases[] = {
        {"a loss counts down", 4, 30, -12, 4, 180, 0},
        {"a loss stops at 0 without a level lost", 4, 30, -95, 4, 0, 0},
        {"level 50 stops full", 50, 0, 1 << 20, 50, static_cast<int>(GetPlayerLevel(50).needed) * 10, 0},
        {"from 49 one level, then full", 49, 0, 1 << 20, 50, static_cast<int>(GetPlayerLevel(50).needed) * 10, 1},
        {"a level beyond the table counts as the top", 200, 0, 1 << 20, 200,
         static_cast<int>(GetPlayerLevel(50).needed) * 10, 0},
    };
    for (const auto& c : cases) {
        ExperienceBar bar = ExperienceBar::Start(c.level, c.experience, c.gain);
        // CountOut steps the bar by reference, so it has to run before the checks of the end state
        // below.
        EXPECT_EQ(CountOut(bar).size(), c.levelUps) << c.what;
        EXPECT_TRUE(bar.done) << c.what;
        EXPECT_EQ(bar.level, c.endLevel) << c.what;
        EXPECT_EQ(bar.experience, c.endExperience) << c.what;
    }
}
