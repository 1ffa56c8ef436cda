/*
 * Drives the ball's shown side by writing the simulation's state by hand and calling Update, then
 * reads back what would be seen: the shown position, the count of landing effects, the shadow's
 * draw, the enlargement and the model's entry in the scene. Time is the replay index a test sets,
 * so steps can be skipped or played again.
 */
#include "round/shot/ball.h"

#include "aim_rig.h"
#include "base/encoding.h"
#include "engine/model/buffered_model.h"
#include "round/data/ball_messages.h"
#include "round/data/scene_camera.h"
#include "round/scene/world_scene.h"
#include "round/shot/aid_flags.h"
#include "support/engine/recording_rig.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

// AimRig is a base class, so its course, round and clubs are built before the ball member that is
// bound to them and are destroyed after it.
struct BallTest : testing::Test, AimRig {
    BallTest()
    {
        ball.Bind(*course.world, clubs);
        ball.TakeRound(round);
        // The scene camera is reached through a global accessor, so another test may have moved
        // it. With the identity the eye is at the origin looking along +z, and a ball's z is its
        // distance.
        SceneCamera() = Matrix43::Identity();
    }
    CBallState& State() { return *course.ball; }

    CBall ball;
};

TEST_F(BallTest, TheBallTremblesOnlyInTheFirstSecondOfASpinCheckPause)
{
    State().motion = kBallCheckPause;
    State().velocity = {0, 0, 1};
    State().checkStartStep = 100;
    State().position = {5, 1, 5};
    int trembled = 0;
    for (int step = 90; step < 170; ++step) {
        State().replayIndex = step;
        ball.Update(0.02f);
        const Vec3 shown = ball.transform.translation;
        const bool moved = shown.x != 5 || shown.z != 5;
        // At 0.02 s a step, the second that starts at step 100 covers the 50 steps up to 149.
        if (step < 100 || step >= 150) {
            EXPECT_FALSE(moved) << step;
        }
        trembled += moved ? 1 : 0;
        EXPECT_LE(std::fabs(shown.x - 5), 0.025f + 1e-6f);
    }
    EXPECT_GT(trembled, 30);
}

TEST_F(BallTest, TheLandingEffectStartsOnceAShotWhenTheReplayReachesTheLanding)
{
    State().motion = kBallAirborne;
    State().velocity = {0, 5, 20};
    State().landingStep = 30;
    for (int pass = 1; pass <= 2; ++pass) {
        // Steps of 3 match the 0.06 s given to Update and land on step 30 exactly. The 27 steps
        // after it must not start the effect again.
        for (int step = 0; step < 60; step += 3) {
            State().replayIndex = step;
            ball.Update(0.06f);
        }
        EXPECT_EQ(ball.landingEffectsStarted, pass);
        ball.OnMessage(MakeMessage<PM_BALL_SHOOTER>()); // the replay starts again
    }
}

TEST_F(BallTest, TheShadowLiesUnderTheBallButNotInTheCupAndAFarBallIsEnlarged)
{
    RecordingRig rig;
    State().position = {0, CBallState::kRadius, 30};
    ball.DrawShadow(rig.view);
    auto draws = rig.TakeDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].flags & ~Prim::kTextureMask, AidFlags::kBallShadow);
    EXPECT_EQ(draws[0].vertices[0].colour, CBall::kShadowColour);

    // At 3.9 radii from the pin the ball already counts as being in the cup.
    State().position = {0, CBallState::kRadius, 400 - 3.9f * CBallState::kRadius}; // by the pin
    ball.DrawShadow(rig.view);
    EXPECT_TRUE(rig.TakeDraws().empty());

    // 1176 units ahead the radius looks 0.05 pixels: at most 15 times larger.
    State().motion = kBallAtRest;
    State().position = {0, 0, 1176};
    State().replayIndex = -1;
    ball.Update(0.02f);
    EXPECT_EQ(ball.PlacementScale(&rig.view), 1.0f) << "not before the replay";
    State().replayIndex = 5;
    EXPECT_FLOAT_EQ(ball.PlacementScale(&rig.view), 15.0f);
    // At 20 units the ball looks large enough by itself, so the scale returns to 1.
    State().position = {0, 0, 20};
    ball.Update(0.02f);
    EXPECT_FLOAT_EQ(ball.PlacementScale(&rig.view), 1.0f);
}

TEST_F(BallTest, ABallItemWithoutARecordChangesNothing)
{
    GameDataRig game;
    ball.TakeGame(game.game);
    ball.OnMessage(MakeMessage<PM_BALL_SET_ITEM>(MakeItemId(ItemType::Ball, 999)));
    EXPECT_TRUE(ball.entries.empty());
    EXPECT_EQ(ball.model, nullptr);
    EXPECT_EQ(game.game.room.slots[0].selection.ballId, 0u);
    ball.StopEffect(2); // played once, never kept
    ball.StopEffect(9);
}

TEST_F(BallTest, AReleasedBallLeavesNoModelInTheScene)
{
    // A round given up in play releases the ball before the trajectory, which then sets the ball's alpha.
    CWorldScene& scene = *(round.worldScene = MakeSlot<CWorldScene>(&round, AppServices{}));
    VBufferedModel model(false);
    scene.AddModel(SceneDrawClass::kRoundObject, &model, nullptr, "공"_ko);
    ball.OnRelease();
    EXPECT_EQ(scene.FindModelValue("공"_ko), nullptr);
}

} // namespace
