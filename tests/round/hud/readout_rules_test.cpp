// The readouts' rules, with no picture: which text, picture and colour a value gives.
#include "round/hud/hud_widgets.h"

#include <gtest/gtest.h>

namespace {

// The decimal goes by the raw value and not by the rounded text: 99.96 is still below 100, so it
// prints as "100.0y". The offset has its own border at 10, where 10.0 takes -14 and 10.5 takes -20
// although both texts are five characters long.
TEST(ReadoutRules, TheCupDistanceKeepsOneDecimalBelowAHundredYards)
{
    struct Case {
        float yards;
        const char* text;
        float offset;
    };
    for (const Case& c : {Case{99.96f, "100.0y", -20}, Case{100.0f, "100y", -20}, Case{250.4f, "250y", -20},
                          Case{10.5f, "10.5y", -20}, Case{10.0f, "10.0y", -14}, Case{3.25f, "3.2y", -14}}) {
        const CupDistanceText shown = FormatCupDistance(c.yards);
        EXPECT_EQ(shown.text, c.text) << c.yards;
        EXPECT_EQ(shown.offset, c.offset) << c.yards;
    }
}

TEST(ReadoutRules, TheCupHeightPicksItsPictureBySign)
{
    struct Case {
        float metres;
        const char* text;
        int picture;
        float rise;
    };
    for (const Case& c : {Case{-10.0f, "-10.00m", 0, 37}, Case{0.05f, "0.05m", 1, 26}, Case{-0.05f, "-0.05m", 1, 26},
                          Case{2.5f, "2.50m", 2, 17}, Case{12.34f, "12.3m", 2, 17}, Case{-10.5f, "-10.5m", 0, 37}}) {
        const TopHoleLook look = ComposeTopHole(c.metres);
        EXPECT_EQ(look.text, c.text) << c.metres;
        EXPECT_EQ(look.picture, c.picture) << c.metres;
        EXPECT_EQ(look.rise, c.rise) << c.metres;
    }
}

// The hundredths keep their leading zero, so 152.07 gives "07y" and not "7y". Being holed blanks
// just a tiny rest: 0.03 becomes "00y", while 4.25 keeps its "25y" even with the flag set.
TEST(ReadoutRules, ADistanceSplitsAtItsDotAndAHoledBallShowsNoStrayHundredths)
{
    struct Case {
        float yards;
        bool holed;
        const char* whole;
        const char* hundredths;
    };
    for (const Case& c :
         {Case{152.07f, false, "152", "07y"}, Case{152.5f, false, "152", "50y"}, Case{0.03f, true, "0", "00y"},
          Case{0.03f, false, "0", "03y"}, Case{4.25f, true, "4", "25y"}}) {
        const SplitYards split = SplitYardsText(c.yards, c.holed);
        EXPECT_EQ(split.whole, c.whole) << c.yards;
        EXPECT_EQ(split.hundredths, c.hundredths) << c.yards;
    }
}

TEST(ReadoutRules, LieNamesBySurface)
{
    const std::pair<uint8_t, std::string_view> cases[] = {{0, "Tee"},   {1, "Fairway"}, {2, "Green"}, {3, "Bunker"},
                                                          {4, "Rough"}, {7, "Ice"},     {9, "Rough"}, {10, "Sand"}};
    // The surface is cast for the failure text because a uint8_t would be streamed as a character.
    for (const auto& [surface, name] : cases)
        EXPECT_EQ(LieName(surface), name) << int(surface);
}

TEST(ReadoutRules, TheWindReadoutObeysTheItemBeforeTheModeAndTheZones)
{
    struct Case {
        uint32_t item;
        bool ladder, inZone;
        const char* text;
        uint32_t colour;
    };
    // The wind passed in is 6.6, which rounds to "7m". The first item turns it into "1m" and both
    // items show a number where the ladder or the zone would hide it. Without an item, the ladder
    // or the zone alone is enough for "?".
    for (const Case& c :
         {Case{0x18000006, false, true, "1m", 0xFF00FF00}, Case{0x18000016, true, true, "7m", 0xFF0000FF},
          Case{0, true, false, "?", kWhite}, Case{0, false, true, "?", kWhite}, Case{0, false, false, "7m", kWhite}}) {
        const ColouredText shown = ComposeWindMeters(c.item, c.ladder, c.inZone, 6.6f);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.colour, c.colour) << c.text;
    }
}

// Both arguments are milliseconds, the limit first. 12400 left is 12.4 seconds and shows 13, and
// 45000 left is cut to the limit's 30. Rounding up keeps "1" on show until the last millisecond
// has gone, and a limit of 0 means no clock, hence the dash.
TEST(ReadoutRules, TheShotClockShowsTheSmallerOfTheLimitAndWhatIsLeftRoundedUp)
{
    EXPECT_EQ(ComposeShotSeconds(0, 12400), "-");
    EXPECT_EQ(ComposeShotSeconds(30000, 12400), "13");
    EXPECT_EQ(ComposeShotSeconds(30000, 45000), "30");
    EXPECT_EQ(ComposeShotSeconds(30000, 0), "0");
    EXPECT_EQ(ComposeShotSeconds(30000, 1), "1");
}

// Grades 0 and 1 read as bad whatever the flags say, and -1 and 2 have no name. At grade 4 a
// special shot takes the main name, with a spin or curve flag beside it as the secondary; the
// armed pair counts when no flag is set.
TEST(ReadoutRules, TheSwingGradeNamesFollowTheGradeAndTheSpecialShot)
{
    struct Case {
        int32_t grade;
        uint32_t flags;
        bool armed, super;
        std::string_view main, secondary;
    };
    for (const Case& c :
         {Case{-1, 0, false, false, "", ""}, Case{0, 0x10, false, false, "@Bad", ""},
          Case{1, 0, false, false, "@Bad", ""}, Case{2, 0, false, false, "", ""},
          Case{4, 0x10 | 0x1, false, false, "@Tomahawk", "@PowerSpin"},
          Case{4, 0x20 | 0x4, false, false, "@Cobra", "@PowerCurve"}, Case{4, 0x20, false, false, "@Cobra", ""},
          Case{4, 0x2, false, false, "@PowerSpin", ""}, Case{4, 0x8, false, false, "@PowerCurve", ""},
          Case{4, 0, true, true, "@SuperZelvo", ""}, Case{4, 0, true, false, "@Zelvo", ""}}) {
        const GradeNames names = ComposeImpactGrade(c.grade, c.flags, c.armed, c.super);
        EXPECT_EQ(names.main, c.main) << c.grade << " " << c.flags;
        EXPECT_EQ(names.secondary, c.secondary) << c.grade << " " << c.flags;
    }
}

TEST(ReadoutRules, TheCalipersReadTheClubsShareOfTheGauge)
{
    // The gauge runs from 140 to 500, so 320 is (320 - 140) / 360, or half of the 200 yard club.
    // The marker has a tighter lower end, 230, and drops its fraction.
    EXPECT_EQ(ReadCalipers(320, 200).yards, 100.0f);
    EXPECT_EQ(ReadCalipers(320, 200).textX, 320.0f);
    EXPECT_EQ(ReadCalipers(520, 200).yards, 200.0f) << "past the end, the whole club";
    EXPECT_EQ(ReadCalipers(520, 200).textX, 500.0f);
    EXPECT_EQ(CalipersMarkerX(false, 320), 140.0f) << "no marker without a drag";
    EXPECT_EQ(CalipersMarkerX(true, 100), 230.0f);
    EXPECT_EQ(CalipersMarkerX(true, 612.7f), 500.0f);
    EXPECT_EQ(CalipersMarkerX(true, 333.8f), 333.0f);
}

TEST(ReadoutRules, TheExtraStageLeaderIsCloserOrAsCloseAndQuicker)
{
    EXPECT_TRUE(TakesTheLead(5.0f, 9000, 5.004f, 9500)) << "0.004 yards apart: the quicker leads";
    EXPECT_FALSE(TakesTheLead(5.004f, 9500, 5.0f, 9000));
    EXPECT_FALSE(TakesTheLead(5.0f, 9500, 5.004f, 9000)) << "as close but slower";
    EXPECT_TRUE(TakesTheLead(4.0f, 20000, 5.0f, 1000)) << "clearly closer";
    EXPECT_FALSE(TakesTheLead(5.05f, 1, 5.0f, 1000)) << "a twentieth of a yard further is not close";
}

TEST(ReadoutRules, RewardsAddTheEventRateAndNameIconsByTheirTable)
{
    // The bonus is the part of the rate above 1, taken of both amounts together: (100 + 50) * 0.5
    // = 75. A rate of 1 therefore adds nothing.
    EXPECT_EQ(CHudRewards::EventBonus(100, 50, 1.0f), 0);
    EXPECT_EQ(CHudRewards::EventBonus(100, 50, 1.5f), 75);
    EXPECT_EQ(CHudRewards::EventBonus(0, 0, 2.0f), 0);
    // The high byte of the item's id picks the archive named after the question mark. An id from a
    // group without icons gives an empty name, which callers have to expect.
    EXPECT_EQ(CHudRewards::IconName(0x08000010, "hat"), "hat.tga?item_fashion.bres");
    EXPECT_EQ(CHudRewards::IconName(0x14000002, "ball"), "ball.tga?items.bres");
    EXPECT_EQ(CHudRewards::IconName(0x18000006, "wind"), "wind.tga?items.bres");
    EXPECT_EQ(CHudRewards::IconName(0x74000001, "drop"), "drop.tga?questdrop.bres");
    EXPECT_EQ(CHudRewards::IconName(0x0C000001, "club"), "") << "clubs have no icon here";
}

} // namespace
