/*
 * Drives the spin control with hand-built input and reads back its point, its marker colour and
 * its answers to messages. The fixture sets the face's centre to (58, 500) and activates the
 * control, and the tests then step it with drags or keys. The stats bound the point to an ellipse
 * with half-axes of 10 and 20 pixels, and an unlimited axis reaches 30. The last test covers the
 * reading of the input itself and the states that hold the point still.
 */
#include "round/shot/spin.h"

#include "round/data/round_document.h"
#include "round/data/spin_messages.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/widgets/round_overlays.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct SpinTest : testing::Test {
    TestRound round;

    SpinTest()
    {
        spin.TakeRound(round);
        spin.centre = {58, 500};
        spin.Reset();
        spin.OnMessage(MakeMessage<PM_SPIN_ACTIVATE>());
        // Not a putter, since with one the spin reads as zero.
        WorldOf(round).clubs.SelectClub(0);
    }

    /// Drags to the offset from the face's centre.
    void DragTo(float x, float y)
    {
        in.dragging = true;
        in.pointer = {58 + x, 500 + y};
        spin.Step(0.02f, in);
        // Cleared after the step, so that later steps are driven by the keys alone.
        in.dragging = false;
    }
    Vec2 Fraction()
    {
        float x = -1, y = -1;
        spin.OnMessage(MakeMessage<PM_SPIN_GET_FRACTION>(&x, &y));
        return {x, y};
    }

    CSpin spin;
    SpinInput in{.curveStat = 10, .spinStat = 20};
};

TEST_F(SpinTest, ADragStaysInsideTheEllipseOfTheStatsAndSnapsNearTheAxes)
{
    // The second row scales the drag by 1 / sqrt((100 / 10)² + (100 / 20)²) = 0.0894, which gives
    // 8.944 on both axes. The fourth is about 18 degrees off the vertical and still snaps, while
    // the first, 37 degrees off and inside the ellipse, stays as dragged.
    const struct {
        Vec2 drag, point;
        uint32_t colour;
    } cases[] = {
        {{3, -4}, {3, -4}, CSpin::kFreeColour},
        {{100, -100}, {8.944272f, -8.944272f}, CSpin::kEdgeColour}, // on the edge along the ray
        {{100, -17.6f}, {10, 0}, CSpin::kEdgeColour},               // 10 degrees above the horizontal
        {{-100, 300}, {0, 20}, CSpin::kEdgeColour},                 // steep: onto the vertical axis
        {{0, 0.5f}, {0, 0.5f}, CSpin::kFreeColour},
        {{0, -80}, {0, -20}, CSpin::kEdgeColour},
    };
    for (const auto& c : cases) {
        DragTo(c.drag.x, c.drag.y);
        EXPECT_NEAR(spin.point.x, c.point.x, 1e-4f) << c.drag.x << ", " << c.drag.y;
        EXPECT_NEAR(spin.point.y, c.point.y, 1e-4f) << c.drag.x << ", " << c.drag.y;
        EXPECT_EQ(spin.markerColour, c.colour) << c.drag.x << ", " << c.drag.y;
        EXPECT_EQ(spin.screenPos.x, 58 + spin.point.x);
    }
}

TEST_F(SpinTest, ControlAndUpMoveThePointToTheEdgeAndThenAlongItToTheTop)
{
    in.unlimitedX = in.unlimitedY = true;
    DragTo(10, 0);
    in.control = in.up = true;
    spin.Step(0.1f, in);
    EXPECT_FLOAT_EQ(spin.point.y, -5.0f) << "50 pixels a second";
    EXPECT_EQ(spin.markerColour, CSpin::kFreeColour);
    // Five more steps would bring y to -30, but at x = 10 the edge lies at 28.28, so the point
    // stops there.
    for (int i = 0; i < 5; ++i)
        spin.Step(0.1f, in);
    const float edge = -std::sqrt(1 - 1.0f / 9) * 30;
    EXPECT_FLOAT_EQ(spin.point.y, edge);
    EXPECT_EQ(spin.markerColour, CSpin::kEdgeColour);

    spin.Step(0.1f, in); // a tenth of pi along the edge
    // Angles above the centre are negative. The edge is met at -acos(1/3) = -1.231, and the step
    // of 0.314 leads to -1.545, just short of the top at -1.571.
    EXPECT_NEAR(spin.edgeAngle, -std::acos(1.0f / 3) - kPi * 0.1f, 1e-5f);
    // Ten steps are worth half a turn, yet the point halts at the top instead of running down the
    // far side.
    for (int i = 0; i < 10; ++i)
        spin.Step(0.1f, in);
    EXPECT_NEAR(spin.point.x, 0, 1e-4f);
    EXPECT_NEAR(spin.point.y, -30, 1e-4f);

    in.shift = true; // with a shift key the arrows are not the spin's
    spin.Step(0.1f, in);
    EXPECT_NEAR(spin.point.y, -30, 1e-4f);
}

TEST_F(SpinTest, TheSpinIsTheOffsetInThirtiethsAndNothingWithAPutter)
{
    in.unlimitedY = true; // as with item 0x18000000: the whole range
    DragTo(0, 200);
    float side = -1, back = -1;
    spin.OnMessage(MakeMessage<PM_SPIN_GET_SPIN>(&side, &back));
    EXPECT_EQ(side, 0.0f);
    EXPECT_FLOAT_EQ(back, 1.0f) << "below the centre is back spin";

    WorldOf(round).clubs.SelectClub(CClubSet::kFirstPutter);
    spin.OnMessage(MakeMessage<PM_SPIN_GET_SPIN>(&side, &back));
    EXPECT_EQ(back, 0.0f);
    WorldOf(round).clubs.SelectClub(0);

    uint32_t colour = 1;
    float x = 0, y = 0;
    spin.OnMessage(MakeMessage<PM_SPIN_DEACTIVATE>());
    spin.OnMessage(MakeMessage<PM_SPIN_GET_MARKER>(&x, &y, &colour));
    EXPECT_EQ(colour, 0u) << "no marker while inactive";
    // 500 + 30: the position is still answered while inactive.
    EXPECT_EQ(y, 530.0f);
    DragTo(0, -10); // inactive: the point stays
    EXPECT_EQ(spin.point.y, 30.0f);
}

TEST_F(SpinTest, AStatOfZeroKeepsItsAxisAtZeroWithoutDividingByIt)
{
    // A zero stat flattens the ellipse to a line, and neither the drag nor the down key may move y
    // off it.
    in.spinStat = 0;
    DragTo(5, 40);
    EXPECT_EQ(spin.point.y, 0.0f);
    EXPECT_TRUE(std::isfinite(spin.point.x));
    const Vec2 share = Fraction();
    EXPECT_EQ(share.y, 0.0f);
    EXPECT_TRUE(std::isfinite(share.x));
    in.control = in.down = true;
    spin.Step(0.1f, in);
    EXPECT_EQ(spin.point.y, 0.0f);
}

TEST(SpinInputTest, TheQuitFormOrTheItemWindowHoldsThePoint)
{
    EXPECT_TRUE(ReadSpinInput(nullptr, nullptr, {}).held) << "outside a round";
    TestRound round;
    WorldOf(round).clubs.SelectClub(0);
    EXPECT_FALSE(ReadSpinInput(&round, nullptr, {}).held);
    SetQuitMenuOpen(&round, true);
    EXPECT_TRUE(ReadSpinInput(&round, nullptr, {}).held);
    // Closed again, or the item window cases below would pass for this reason.
    SetQuitMenuOpen(&round, false);
    for (ItemWindowState state : {ItemWindowState::Open, ItemWindowState::Opening, ItemWindowState::Closing}) {
        SetItemWindowState(&round, state);
        EXPECT_TRUE(ReadSpinInput(&round, nullptr, {}).held) << int(state);
    }
    SetItemWindowState(&round, ItemWindowState::Closed);
    round.phase = RoundDocument::kOrdinaryPhase - 1;
    EXPECT_TRUE(ReadSpinInput(&round, nullptr, {}).held) << "a tutorial lesson";
}

} // namespace
