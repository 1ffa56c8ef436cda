#include "round/hud/screen.h"

#include "round/data/round_document.h"
#include "round/data/screen_messages.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

struct ScreenTest : testing::Test {
    ScreenTest()
    {
        round.holes.resize(1);
        round.players.resize(1);
        screen.OnInit();
    }

    GameDataRig data;
    RoundDocument round;
    CScreen screen;
};

TEST(ScreenRules, TheGaugeColourBlendsEachChannelAndKeepsItsAlpha)
{
    EXPECT_EQ(CScreen::GaugeColour(0), 0xFE006995u);
    EXPECT_EQ(CScreen::GaugeColour(1), 0xFEC71D41u);
    EXPECT_EQ(CScreen::GaugeColour(5), 0xFEC71D41u) << "beyond 1 stays at the end";
    const uint32_t half = CScreen::GaugeColour(0.5f); // t = 127
    EXPECT_EQ(half >> 24, 0xFEu);
    EXPECT_EQ((half >> 16) & 0xFF, 0xC7u * 127 / 255);
}

TEST(ScreenRules, TheImpactLineMovesWithTheSlopeOutsideTheDeadZoneAndStaysWithinTheRange)
{
    constexpr float degree = 3.14159265f / 180;
    const struct {
        float halfDegrees; ///< The slope's half angle in degrees; the line takes its floor.
        float range;
        bool wideItem;
        float line;
    } cases[] = {
        {2.5f, 10, false, 140},  // floors to 2: inside the dead zone
        {3.5f, 10, false, 141},  // floors to 3, less 2
        {-2.1f, 10, false, 139}, // floors to -3
        {30, 10, false, 148},    // 28 held at r - k = 8
        {-30, 10, true, 134},    // k = 4 with the wide items
        {30, 1, false, 140},     // no room at all
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CScreen::ImpactLine(2 * c.halfDegrees * degree, c.range, c.wideItem), c.line) << c.halfDegrees;
}

TEST(ScreenRules, PuttDotsTurnFromWhiteToGreenBelowAndToRedAbove)
{
    EXPECT_EQ(CScreen::PuttDotColour(9), 0xFF00E500u);
    EXPECT_EQ(CScreen::PuttDotColour(4), 0xFF00E500u | 127u << 16 | 127u);
    EXPECT_EQ(CScreen::PuttDotColour(0), 0xFFFFFFFFu);
    EXPECT_EQ(CScreen::PuttDotColour(-4), 0xFFFF0000u | 127u << 8 | 127u);
    EXPECT_EQ(CScreen::PuttDotColour(-9), 0xFFFF0000u);
}

TEST_F(ScreenTest, MessagesSetTheHudsStateWithNoPicture)
{
    screen.OnMessage(MakeMessage<SM_SHOW_HUD>(0));
    EXPECT_FALSE(screen.hudShown);
    screen.OnMessage(MakeMessage<SM_SHOW_HUD>(1));
    EXPECT_TRUE(screen.hudShown);

    screen.OnMessage(MakeMessage<SM_OWN_AIM>());
    EXPECT_TRUE(screen.inputBits & CScreen::kInputGaugeLive);
    screen.OnMessage(MakeMessage<SM_OTHERS_AIM>());
    EXPECT_FALSE(screen.inputBits & CScreen::kInputGaugeLive);

    const float angle = 1.25f;
    screen.OnMessage(MakeMessage<SM_CLOCK_TICK>(0xFF147EFFu, &angle));
    EXPECT_EQ(screen.clockColour, 0xFF147EFFu);
    EXPECT_FLOAT_EQ(screen.clockAngle, 1.25f);

    const float turn = 0.5f;
    screen.OnMessage(MakeMessage<SM_AIM_TURNED>(&turn));
    screen.OnMessage(MakeMessage<SM_AIM_TURNED>(&turn));
    EXPECT_FLOAT_EQ(screen.aimAngle, 1.0f);
    screen.OnMessage({PM_SET_AIM, &angle});
    EXPECT_FLOAT_EQ(screen.aimAngle, 1.25f);

    float lie = 0;
    screen.OnMessage(MakeMessage<SM_LIE_FACTOR>(&lie));
    EXPECT_FLOAT_EQ(lie, screen.lieFactor);
}

TEST_F(ScreenTest, APuttProfileBuildsOneRowPerCellAndANullOneKeepsThem)
{
    const float heights[16] = {0, 0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    screen.OnMessage(MakeMessage<SM_SLOPE_PROFILE>(4, 15, heights));
    EXPECT_EQ(screen.puttCupCell, 4);
    EXPECT_EQ(screen.puttCells, 15);
    // Heights 0..1 stay unscaled around 0.5: higher ground draws higher up, in red.
    EXPECT_FLOAT_EQ(screen.puttRows[1].y, screen.puttFirstRow);
    EXPECT_FLOAT_EQ(screen.puttRows[15].y - screen.puttFirstRow, -5);
    EXPECT_EQ(screen.puttRows[15].colour, CScreen::PuttDotColour(-5));
    const float kept = screen.puttRows[15].y;
    screen.OnMessage(MakeMessage<SM_SLOPE_PROFILE>(2, 10, static_cast<const float*>(nullptr)));
    EXPECT_EQ(screen.puttCells, 10);
    EXPECT_FLOAT_EQ(screen.puttRows[15].y, kept);

    const float steep[11] = {0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    screen.OnMessage(MakeMessage<SM_SLOPE_PROFILE>(0, 10, steep));
    EXPECT_FLOAT_EQ(screen.puttFirstRow - screen.puttRows[1].y, 1.6f * 5) << "a rise above 1.6 is scaled to 1.6";
}

} // namespace
