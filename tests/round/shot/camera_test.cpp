/*
 * Steps the aim control with inputs written by hand and checks the round's aim and state, the
 * scene camera and the recorded output. The fixture binds the control, sets the aim frame and then
 * sends the set-up messages. A held key is a field left true across steps, and a tap has to be
 * cleared by the test. A last test goes through the real input map instead.
 */
#include "round/shot/camera.h"

#include "aim_rig.h"
#include "base/encoding.h"
#include "engine/core/render/render_view.h"
#include "round/data/camera_messages.h"
#include "round/data/scene_camera.h"
#include "support/app/app_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kDt = 1.0f / 32; // exact in binary, so that slots end on a step

struct CameraTest : testing::Test, AimRig {
    CameraTest()
    {
        // The round and the world come first, because the messages at the end of this constructor
        // already work on them. The aim frame is set before those messages too, as the aim view is
        // built from it.
        camera.TakeRound(round);
        camera.Bind(*course.world, clubs, &view, &output);
        camera.SetInputSource([this] { return in; });
        view.SetViewportSize(800, 600);
        // The rules' set-up of a shot: the aim frame along +z, its origin 10 behind the ball and 3 up.
        round.aimFrame = Matrix43{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 3, -10}};
        SceneCamera() = round.aimFrame;
        Send(MakeMessage<PM_CAMERA_HOLE_LOADED>());
        Send(MakeMessage<PM_CAMERA_SETUP_AIM_VIEW>());
        Send(MakeMessage<PM_CAMERA_ENABLE>());
    }

    void Send(const ActorMessage& message) { camera.OnMessage(message); }
    // The message carries the address of the parameter, which lives only until Send returns.
    void SetAim(float aim) { Send({PM_SET_AIM, &aim}); }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            camera.Step(kDt, in);
    }
    void ReadyView()
    {
        // Clicks are turned into places on the ground through the view's matrices, so these must
        // follow a scene camera that was set by hand.
        view.SetViewMatrix(SceneCamera());
        view.UpdateProjection();
    }

    CCamera camera;
    VRenderView view;
    AimInput in;
};

TEST_F(CameraTest, AnotherPlayersAimIsFollowedTheShortWayAtThirtyDegreesASecond)
{
    in.onlineSession = in.onlineLinkUp = in.linkUp = true;
    in.localTurn = false;
    // The two angles lie 0.1 on either side of pi, so the short way is -0.2 and the long way
    // almost a full turn.
    camera.view.shownAim = -kPi + 0.1f;
    float target = kPi - 0.1f;
    Send(MakeMessage<PM_CAMERA_REMOTE_AIM>(&target));

    float turned = 0;
    for (int i = 0; i < 20; ++i) {
        // Cleared before every step, so that after the loop the list shows what the last step
        // alone said. At 0.052 a step, 0.2 is done in four steps and the other sixteen stay
        // silent.
        output.told.clear();
        camera.Step(0.1f, in);
        for (const ToldMessage& m : output.To("Spot", 0)) {
            EXPECT_LE(std::fabs(m.value), kPi / 6 * 0.1f + 1e-6f) << "no step is faster than the rate";
            turned += m.value;
        }
    }
    EXPECT_NEAR(turned, -0.2f, 1e-5f) << "through pi, not the long way round";
    EXPECT_NEAR(camera.view.shownAim, kPi - 0.1f, 1e-5f);
    EXPECT_EQ(round.aimYaw, 0.0f) << "following changes only the shown aim";
    EXPECT_TRUE(output.told.empty()) << "a step below the epsilon says nothing";

    // Each of the six aids hears of every step.
    output.told.clear();
    target = kPi - 0.2f;
    Send(MakeMessage<PM_CAMERA_REMOTE_AIM>(&target));
    camera.Step(0.1f, in);
    for (const char* actor : {"Player", "Spot", "Screen", "Grid"})
        EXPECT_EQ(output.To(actor, actor == std::string("Player") ? 2 : 0).size(), 1u) << actor;
    EXPECT_EQ(output.To("Caddie", 18).size(), 1u);
    EXPECT_EQ(output.To("GuideLine", 0).size(), 1u);

    // A peer's aim that is no number is ignored.
    float broken = std::numeric_limits<float>::quiet_NaN();
    Send(MakeMessage<PM_CAMERA_REMOTE_AIM>(&broken));
    // The target is still that of the last good message.
    EXPECT_NEAR(camera.view.targetAim, kPi - 0.2f, 1e-6f);
}

TEST_F(CameraTest, TheAimIsSentOncePerTwoSecondSlotInWhichItChanged)
{
    in.onlineSession = in.onlineLinkUp = in.linkUp = true;
    in.left = true;
    Steps(64); // two seconds of turning: the slot has not ended yet
    EXPECT_TRUE(output.aims.empty());
    // Taken before the 65th step, which sends the aim first and turns afterwards. That late turn
    // belongs to the next slot.
    const float atSlotEnd = round.aimYaw;
    Steps(1);
    ASSERT_EQ(output.aims.size(), 1u);
    EXPECT_EQ(output.aims[0], atSlotEnd) << "the aim of the moment the slot ends";
    Steps(64);
    EXPECT_EQ(output.aims.size(), 2u);

    in.left = false;
    Steps(64); // the turn made in the step that ended the last slot
    EXPECT_EQ(output.aims.size(), 3u);
    Steps(64);
    EXPECT_EQ(output.aims.size(), 3u) << "no packet for a slot without a change";

    // 40 steps into a slot, another 24 would end it. Because SetAim restarts the slot, a full 64
    // pass without a packet and the 65th sends one.
    Steps(40);
    SetAim(0.3f); // restarts the slot
    EXPECT_FLOAT_EQ(round.aimYaw, 0.3f);
    in.right = true;
    Steps(64);
    EXPECT_EQ(output.aims.size(), 3u);
    Steps(1);
    EXPECT_EQ(output.aims.size(), 4u);
}

TEST_F(CameraTest, AHeldKeyTurnsAfterTwoUpdatesAndReachesFullSpeedInASecond)
{
    in.left = true;
    Steps(2);
    EXPECT_EQ(round.aimYaw, 0.0f);
    Steps(1);
    EXPECT_GT(round.aimYaw, 0.0f);
    // 40 steps are 1.25 s, past the one-second ramp, so the next step turns the full 60 / 32 =
    // 1.875 degrees.
    Steps(40);
    const float before = round.aimYaw;
    Steps(1);
    EXPECT_NEAR(round.aimYaw - before, CCamera::kTurnRate * kDt, 1e-6f) << "60 degrees a second";
    // A positive yaw turns to the left, towards -x.
    EXPECT_FLOAT_EQ(round.aimFrame.zAxis.x, -std::sin(round.aimYaw));
    EXPECT_FLOAT_EQ(SceneCamera().translation.x, round.aimFrame.translation.x) << "the view stands at the origin";

    in.left = false;
    // A single step without the key is enough to reset the ramp.
    Steps(1);
    in.left = true;
    const float released = round.aimYaw;
    Steps(2);
    EXPECT_EQ(round.aimYaw, released) << "a new press ramps up again";

    in.left = false;
    in.shift = in.right = true; // the club keys' combination turns nothing
    Steps(10);
    EXPECT_EQ(round.aimYaw, released);
}

TEST_F(CameraTest, AnAutomaticTurnEndsExactlyOnItsAngle)
{
    camera.view.autoTurnTotal = camera.view.autoTurnLeft = 0.5f;
    camera.view.turnDir = 1;
    // 6.25 s is far more than the turn needs, so a turn that ran past its angle would show in the
    // yaw.
    Steps(200);
    EXPECT_EQ(camera.view.autoTurnLeft, 0.0f);
    EXPECT_NEAR(round.aimYaw, 0.5f, 2e-6f);
    // The progress goes from 0 to 1 as a share of the whole turn; it may not fall, and it must end
    // on exactly 1.
    const auto progress = output.To("Spot", 7);
    ASSERT_GT(progress.size(), 3u);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i].value, progress[i - 1].value);
    EXPECT_EQ(progress.back().value, 1.0f);
}

TEST_F(CameraTest, WalkingAwayFreesTheViewAndWalkingBackThroughTheOriginReturnsToIt)
{
    in.home = true;
    Steps(20);
    EXPECT_EQ(round.stateBits, uint32_t{RS_LOOK_AROUND});
    EXPECT_EQ(round.viewByte, 0x80);
    EXPECT_TRUE(camera.view.movedAway);
    EXPECT_GT(SceneCamera().translation.z, -10.0f);

    in.home = false;
    in.end = true;
    // Stops at the step that restores the aim state, so the checks see the snap itself. The bound
    // ends the loop if the state does not come back.
    for (int i = 0; i < 100 && round.stateBits != RS_AIM; ++i)
        Steps(1);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
    EXPECT_EQ(round.viewByte, 0xFF);
    EXPECT_EQ(SceneCamera().translation, round.aimFrame.translation);
    EXPECT_FLOAT_EQ(camera.view.inputDelay, CCamera::kSnapBackDelay);
    const Vec3 snapped = SceneCamera().translation;
    // The end key is still held, so an unmoved camera shows that the delay blocks input. Seven
    // steps are 0.22 s.
    Steps(7); // a quarter of a second does nothing
    EXPECT_EQ(SceneCamera().translation, snapped);
}

TEST_F(CameraTest, LiftingIsLinearOnTheGreenAndSquaredElsewhere)
{
    for (uint8_t lie : {uint8_t{2}, uint8_t{1}}) {
        // The lie and the state are set before the message, so that the view is built afresh for
        // this lie and not left lifted by the case before.
        course.ball->lie = lie;
        round.stateBits = RS_AIM;
        Send(MakeMessage<PM_CAMERA_SETUP_AIM_VIEW>());
        in.up = true;
        Steps(20);
        in.up = false;
        Steps(1);
        const AimViewState& v = camera.view;
        ASSERT_GT(v.raise, 0.0f);
        // A raise of 0.5 adds 0.5 to the floor level on the green but 0.25 elsewhere.
        const float expected = v.floorLevel + (lie == 2 ? v.raise : v.raise * v.raise);
        EXPECT_FLOAT_EQ(v.level, expected) << int(lie);
        // The camera also backs away as it rises, by the same rule for both lies: with a floor
        // level of 0, a raise of 0.5 moves it 96 units back, to z = -106.
        EXPECT_NEAR(SceneCamera().translation.z, -10 - (1 - v.floorLevel) * v.raise * 192, 1e-3f) << int(lie);
        EXPECT_EQ(round.stateBits, uint32_t{RS_LOOK_AROUND});
        // Down again to the origin's level: back in the aim view.
        in.down = true;
        Steps(200);
        in.down = false;
        EXPECT_EQ(round.stateBits, uint32_t{RS_AIM}) << int(lie);
    }
}

TEST_F(CameraTest, TheSpotKeyGlidesToTheLandingSpotAndBack)
{
    in.spotKeyPressed = true;
    Steps(1);
    // The field stands for a fresh press. Left true, the next step would take it as a second
    // press, which leads back to the aim view.
    in.spotKeyPressed = false;
    EXPECT_EQ(round.stateBits, uint32_t{RS_SPOT_VIEW});
    ASSERT_EQ(output.cues.size(), 1u);
    EXPECT_EQ(output.cues[0], "camera_move_to_spot");
    EXPECT_TRUE(camera.view.spotGliding);

    Steps(40); // 1.25 s
    EXPECT_FALSE(camera.view.spotGliding);
    const float landing = clubs.GetClubDistance() * 3.2f;
    const Vec3 eye = SceneCamera().translation;
    // The eye stops 60 short of the landing point and 30 above it, looking down by 15 degrees.
    EXPECT_NEAR(eye.z, landing - 60, 1e-2f);
    EXPECT_NEAR(eye.y, 30, 1e-3f) << "30 above the ground of the landing point";
    EXPECT_NEAR(std::asin(SceneCamera().zAxis.y), -15 * kPi / 180, 1e-4f);

    in.spotKeyPressed = true;
    Steps(1);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
}

TEST_F(CameraTest, ACourseCameraKeyShowsTheHolesPlacementWithItsFieldOfView)
{
    HolePlacement placement;
    // The key's number is matched with the number in the placement's name, so key 5 finds this one
    // and key 6 finds nothing and leaves the state alone.
    placement.name = "카메라5"_ko;
    placement.eye = {50, 40, 100};
    placement.target = {0, 0, 200};
    placement.fieldOfView = 40;
    course.layout.placements.push_back(placement);

    in.presetKey = 6; // the hole has none
    Steps(1);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});

    in.presetKey = 5;
    Steps(1);
    in.presetKey = 0;
    EXPECT_EQ(round.stateBits, uint32_t{RS_PRESET_VIEW});
    EXPECT_EQ(SceneCamera().translation, placement.eye);
    EXPECT_NEAR(view.FieldOfView(), 40 * kPi / 180, 1e-6f);

    // The arrows still turn the aim, at once and without a ramp.
    in.left = true;
    Steps(1);
    // One step already gives the full 1.875 degrees, where the aim view would still be waiting for
    // its third update.
    EXPECT_NEAR(round.aimYaw, CCamera::kTurnRate * kDt, 1e-6f);
}

TEST_F(CameraTest, AClickOnTheOverheadViewAimsThereUnlessItHitsTheBall)
{
    round.stateBits = RS_TOP_VIEW;
    // High above the ball, looking down, the aim pointing up the screen.
    SceneCamera() = Matrix43{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 300, 0}};
    ReadyView();
    // Stays set for the whole test, so every step counts as a new click at the pointer's place.
    in.primary = kButtonPressed;

    in.pointer = {405, 300}; // five pixels from the ball
    Steps(1);
    EXPECT_TRUE(output.told.empty());

    in.pointer = {400, 100}; // straight up the screen: no turn
    Steps(1);
    EXPECT_EQ(output.To("Spot", 5).size(), 1u);
    EXPECT_EQ(camera.view.autoTurnLeft, 0.0f);

    // 200 pixels right and 200 up from the ball. Right is a negative turn, since a positive yaw
    // goes left.
    in.pointer = {600, 100}; // up and to the right: a turn to the right
    Steps(1);
    ASSERT_EQ(output.To("Spot", 6).size(), 1u);
    EXPECT_LT(camera.view.autoTurnTotal, 0.0f);
    EXPECT_EQ(camera.view.turnDir, -1);
    EXPECT_NEAR(output.To("Spot", 6)[0].value, camera.view.autoTurnTotal, 1e-6f);
}

TEST_F(CameraTest, AControlClickMovesTheBallOnlyWhereTheRulesAllowIt)
{
    round.stateBits = RS_TOP_VIEW;
    SceneCamera() = Matrix43{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 300, 0}};
    ReadyView();
    in.primary = kButtonPressed;
    in.control = true;
    round.ballMoveMode = 1;

    // The cup lies 400 ahead: a place 30 units nearer to it than the ball is refused.
    in.pointer = {400, 300 - 30 * 1.3333334f};
    Steps(1);
    ASSERT_EQ(output.cues.size(), 1u);
    EXPECT_EQ(output.cues[0], "play_unplayable");
    EXPECT_EQ(round.ballMoveMode, 1) << "the mode stays on";

    in.pointer = {400, 300 + 20 * 1.3333334f}; // 20 behind: farther from the cup
    Steps(1);
    // An accepted click ends the mode. With no online session the place goes to the rules as a
    // message and not out through SendBallPlace.
    ASSERT_EQ(output.To("GolfRule", 26).size(), 1u) << "offline the rules move the ball";
    EXPECT_EQ(round.ballMoveMode, 0);
    EXPECT_TRUE(output.places.empty());
}

} // namespace

namespace {

/// The aim control reading the real input map, the pointer and the game state, on the rig's manual clock.
TEST(CameraInput, TheArrowKeysAndTheSpotKeyReachTheControlThroughTheInputMap)
{
    AppRig app;
    AimRig aims;
    CCamera camera;
    camera.TakeRound(aims.round);
    camera.TakeServices(app.TaskServices());
    // There is no view, as nothing here clicks on the ground. With services in place of an input
    // source, Update reads the input map itself.
    camera.Bind(*aims.course.world, aims.clubs, nullptr, &aims.output);
    aims.round.aimFrame = Matrix43{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 3, -10}};
    SceneCamera() = aims.round.aimFrame;
    camera.OnMessage(MakeMessage<PM_CAMERA_ENABLE>());

    const AimInput idle = ReadAimInput(&aims.round, app.TaskServices());
    EXPECT_TRUE(idle.localTurn) << "offline, this client's player aims";
    EXPECT_FALSE(idle.onlineSession);

    app.PressKey(Key::kLeft);
    for (int i = 0; i < 50; ++i)
        camera.Update(app.Step());
    EXPECT_GT(aims.round.aimYaw, 0.2f) << "a second of the left key turns the aim to the left";
    app.ReleaseKey(Key::kLeft);
    // Lets the app see the release before the next keys go down.
    app.Step();
    app.PressKey(Key::kLeftShift);
    app.PressKey(Key::kRight);
    const float before = aims.round.aimYaw;
    for (int i = 0; i < 20; ++i)
        camera.Update(app.Step());
    EXPECT_EQ(aims.round.aimYaw, before) << "shift and an arrow are the club's keys";
    app.ReleaseKey(Key::kRight);
    // Both keys are up before the tap, so '1' arrives without shift.
    app.ReleaseKey(Key::kLeftShift);

    app.TapKey('1');
    camera.Update(app.Step());
    EXPECT_EQ(aims.round.stateBits, uint32_t{RS_SPOT_VIEW});
}

} // namespace
