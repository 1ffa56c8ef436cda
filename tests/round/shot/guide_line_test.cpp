/*
 * Checks the putting guide, which predicts the ball's path by running the shared ball and keeps it
 * as a row of points with optional marker effects. Showing the guide predicts at once, while an
 * aim change only leaves a prediction pending for later updates. Update also runs the clock that
 * turns the guide off. The tests place the cup, show the guide and then read its points, times and
 * markers.
 */
#include "round/shot/guide_line.h"

#include "aim_rig.h"
#include "particles/effect_instance.h"
#include "particles/fx_manager.h"
#include "round/data/guide_line_messages.h"
#include "support/engine/recording_rig.h"
#include "task/task.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Starts from what a prediction needs: a putter, the ball on the green (lie 2) and an aim along
// +z. The setup of the guide ends with OnStart, after it has its world, clubs and round.
struct GuideLineTest : testing::Test, AimRig {
    GuideLineTest() : AimRig(kGreenTexture)
    {
        guide.Bind(*course.world, clubs);
        guide.TakeRound(round);
        guide.OnStart(task);
        clubs.SelectClub(CClubSet::kFirstPutter);
        course.ball->lie = 2;
        round.aimFrame.zAxis = {0, 0, 1};
    }

    /// The cup `distance` ahead of the ball along +z.
    void CupAt(float distance)
    {
        round.CurrentHole()->pinPosition = {0, 0, distance};
        round.players[0].ballPosition = course.ball->position;
    }

    // Declared before the guide that is started with it, so it is destroyed after the guide.
    CTask task;
    CGuideLine guide;
};

TEST_F(GuideLineTest, AStraightPuttOnAFlatGreenIsPredictedInStepsOfOnePointSix)
{
    CupAt(24);
    guide.OnMessage(MakeMessage<PM_GUIDE_SHOW>(1));
    ASSERT_TRUE(guide.shown);
    // 24 / 1.6 is 15 points; the margin of 3 leaves room for the ball to stop a little short of
    // the cup or beyond it.
    EXPECT_NEAR(guide.count, 24 / 1.6f, 3) << "about as far as the cup";
    for (int i = 1; i < guide.count; ++i) {
        const Vec3 a = guide.points[size_t(i - 1)].centre, b = guide.points[size_t(i)].centre;
        EXPECT_NEAR(b.z - a.z, 1.6f, 1e-3f) << i;
        EXPECT_NEAR(b.x, 0, 1e-4f) << i;
        // The line is as wide as the ball, and its left edge has the smaller x when looking along
        // +z.
        EXPECT_NEAR(guide.points[size_t(i)].left.x - guide.points[size_t(i)].right.x, -2 * CBallState::kRadius, 1e-5f);
    }
    // Each point adds 0.05 s to a base of 5 s, so 15 points would give 5.75 s.
    EXPECT_FLOAT_EQ(guide.hideTime, float(guide.count) * 0.05f + 5);

    // The shared ball is back where it was, on the green, with no samples kept.
    EXPECT_EQ(course.ball->position, guide.points[0].centre);
    EXPECT_EQ(course.ball->lie, 2);
    EXPECT_EQ(course.ball->sampleCount, 0);
    EXPECT_EQ(course.ball->motion, 0);
}

TEST_F(GuideLineTest, WhileTheAimChangesNothingIsPredictedAndOneUpdateAfterItRestsItIs)
{
    CupAt(24);
    guide.OnMessage(MakeMessage<PM_GUIDE_SHOW>(1));
    const int before = guide.count;
    round.aimYaw = 0.3f; // the player's facing, when no player answers
    for (int i = 0; i < 10; ++i) {
        // Sent before every Update, so the prediction stays pending and the points keep the old
        // straight line.
        guide.OnMessage(MakeMessage<PM_GUIDE_AIM_CHANGED>());
        guide.Update(0.02f);
        EXPECT_TRUE(guide.recomputePending);
        EXPECT_NEAR(guide.points[1].centre.x, 0, 1e-4f) << "not predicted while the aim moves";
    }
    // The first update without an aim change clears the pending flag; the points are looked at
    // after one more.
    guide.Update(0.02f);
    EXPECT_FALSE(guide.recomputePending);
    guide.Update(0.02f);
    // A positive yaw turns towards -x: the first step of 1.6 ends at about -0.47.
    EXPECT_NEAR(guide.points[1].centre.x, -std::sin(0.3f) * 1.6f, 1e-3f) << "predicted along the new facing";
    EXPECT_EQ(guide.count, before);
}

TEST_F(GuideLineTest, ALongPathIsCutAtEightyPointsAndTurnsTheGuideOffNineSecondsLater)
{
    // At 1.6 a step the cup would need 375 points, so the limit of 80 applies and the line ends
    // after about 126 units. The hide time is then 80 * 0.05 + 5 = 9 s.
    CupAt(600);
    guide.Show(true);
    EXPECT_EQ(guide.count, 80);
    EXPECT_FLOAT_EQ(guide.hideTime, 9.0f);
    // 449 steps of 0.02 make 8.98 s, just short of 9; the last step of 0.03 reaches 9.01, clear of
    // rounding in the sum.
    for (int i = 0; i < 449; ++i)
        guide.Update(0.02f);
    EXPECT_TRUE(guide.shown);
    guide.Update(0.03f);
    EXPECT_FALSE(guide.shown);

    course.ball->lie = 1; // off the green: not even shown
    guide.Show(true);
    // The 80 is left over from the first prediction.
    EXPECT_EQ(guide.count, 80) << "nothing predicted";
}

TEST_F(GuideLineTest, TheFirstPredictionsMarkersStartOneAfterAnotherAndALaterOnesAllTogether)
{
    const std::string spray = "0: spray = track.spr\n";
    const std::string sprite = "source = dot.tga, 8, 8\nadd_generation = 0, 100, 1\nlifetime = 500, 500\n";
    // The effect and its picture come from memory, so that real markers can be created without
    // content files.
    RecordingRig rig({{"TrackItem.seq", Bytes(spray.begin(), spray.end())},
                      {"track.spr", Bytes(sprite.begin(), sprite.end())},
                      {"dot.tga", EncodeTga(SolidImage(8, 8, 0xFFFFFFFF))}});
    CFxManager effects;
    guide.TakeServices({.effects = &effects});
    CupAt(24);
    guide.Show(true);
    ASSERT_GE(guide.count, 3);
    // The guide holds its markers weakly, so this gives null once an effect is gone, which the
    // check after the aim change uses.
    const auto marker = [&](int i) {
        return std::static_pointer_cast<const CEffectInstance>(guide.points[size_t(i)].marker.lock());
    };
    for (int i = 0; i < guide.count; ++i) {
        ASSERT_NE(marker(i), nullptr) << i;
        // Marker 3 waits 150, for example, and only marker 0 is visible from the start.
        EXPECT_EQ(marker(i)->startDelay, 50.0f * float(i)) << i;
        EXPECT_EQ(marker(i)->visible, i == 0) << i;
        EXPECT_EQ(marker(i)->position, guide.points[size_t(i)].centre);
    }

    guide.OnMessage(MakeMessage<PM_GUIDE_AIM_CHANGED>());
    EXPECT_EQ(marker(1), nullptr) << "an aim change takes the markers away";
    // Two quiet updates, as in the aim test, bring the new prediction, whose markers have no
    // delay.
    guide.Update(0.02f);
    guide.Update(0.02f);
    for (int i = 0; i < guide.count; ++i) {
        ASSERT_NE(marker(i), nullptr) << i;
        EXPECT_EQ(marker(i)->startDelay, 0.0f) << i;
        EXPECT_TRUE(marker(i)->visible) << i;
    }
}

} // namespace
