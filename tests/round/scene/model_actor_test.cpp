/*
 * Drives model actors on a small test skeleton by explicit time steps and reads back position,
 * motion clock, visibility, head angles and draw counts. A rig has to supply the model content
 * before an actor is built, because the constructor loads the model named in its option text. From
 * then on calls such as PlayMotion, QueueMotion, FlyTo and SetLookAtHead set a goal, and Update
 * carries it out over the time it is given. Tests that draw also lend their view to the
 * application state, which outlives them, and put the old one back.
 */
#include "app/app_state.h"
#include "base/math/geometry.h"
#include "round/scene/model_actor.h"
#include "round/scene/shadow_manager.h"
#include "support/model/model_rig.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

namespace {

// The test figure's "walk" (0 to 1 s) takes its root to x = 3 and chains into "wave" (2 to 3 s), which loops.
struct Figure {
    // Member order matters: rig is built before actor, whose constructor already needs the
    // figure's file, and is destroyed after it.
    explicit Figure(RoundDocument* round = nullptr) : actor("*pet figure.pet *shadow 1", round) {}
    ModelRig<> rig;
    CModelActor actor;
};

TEST(ModelActor, LoadsItsModelFromTheOptions)
{
    Figure figure;
    ASSERT_NE(figure.actor.GetModel(), nullptr);
    EXPECT_EQ(figure.actor.ShadowFlag(), 1);
    // An actor whose file is not found stays usable: playing, updating and drawing do nothing
    // instead of failing, so callers need not check the model first.
    CModelActor missing("*pet nothing.pet");
    EXPECT_EQ(missing.GetModel(), nullptr);
    missing.PlayMotion("walk", false);
    missing.Update(0.1f);
    missing.Render();
    EXPECT_FALSE(missing.IsPlaying());
}

TEST(ModelActor, RootMotionMovesTheActorUntilItsOwnerPlacesIt)
{
    TestRound round;
    Figure figure{&round};
    CModelActor& actor = figure.actor;
    actor.SetYaw(0);
    actor.SetPosition({10, 0, 0});
    actor.PlayMotion("walk", true);
    actor.Update(0.5f);
    EXPECT_NEAR(actor.Position().x, 11.5f, 0.01f) << "half of the walk's three units";
    EXPECT_NEAR(actor.LastStep().x, 1.5f, 0.01f);

    // SetPosition also ends the root motion of the running walk. Without that the next quarter
    // second would add 0.75 and leave the actor at 20.75.
    actor.SetPosition({20, 0, 0});
    actor.Update(0.25f);
    EXPECT_EQ(actor.Position(), (Vec3{20, 0, 0})) << "a position set by the owner stops the walk from moving it";
    EXPECT_TRUE(actor.IsPlaying());
}

TEST(ModelActor, AQueuedMotionReplacesTheChainedOneOnceAndTakesTheRestOfTheStep)
{
    Figure figure;
    CModelActor& actor = figure.actor;
    // The wave lasts one second, so a step of 1.2 s ends it with 0.2 s to spare, which the queued
    // walk receives.
    actor.PlayMotion("wave", false);
    ASSERT_NE(actor.CurrentMotion(), nullptr);
    actor.QueueMotion("walk", false);
    actor.Update(1.2f);
    ASSERT_NE(actor.CurrentMotion(), nullptr);
    EXPECT_EQ(actor.CurrentMotion()->name, "walk");
    EXPECT_NEAR(actor.MotionTime(), 0.2f, 0.001f) << "the 0.2 s left over, counted once";

    // The walk stands at 0.2 and ends at 1.0, so this step has 0.2 s left over. The blend into the
    // wave uses it up, and the wave is still at its start, 2.0.
    actor.Update(1.0f);
    ASSERT_NE(actor.CurrentMotion(), nullptr);
    EXPECT_EQ(actor.CurrentMotion()->name, "wave") << "then the walk's own next motion";
    EXPECT_NEAR(actor.MotionTime(), 2.0f, 0.001f) << "the walk's clock ran on into its blend, which took the rest";

    actor.PlayMotion("no such motion", false);
    EXPECT_EQ(actor.CurrentMotion(), nullptr);
    actor.Update(0.1f);
    EXPECT_FALSE(actor.IsPlaying());
}

TEST(ModelActor, NotesHideAndShowItWithTheCaddiesShadowAndSkipWhatTheyCannotRead)
{
    TestRound round;
    Figure figure{&round};
    // The manager enters the round only after the actor was built, so the hide note must find it
    // when it runs. The group must carry the name "caddie" to be switched along with the actor.
    CShadowManager& shadows = *(round.shadows = MakeSlot<CShadowManager>(figure.rig.content.Manager(), true));
    ShadowGroup* caddie = shadows.AddGroup("caddie", ShadowGroup::kNeverMerged, "sun", {});
    CModelActor& actor = figure.actor;

    // The commands before and after the hide have no effect here but must not stop the reading.
    // The next text shows that upper case is accepted too.
    actor.RunEventText(R"(*snd(cheer) *hide *unknown("x"))");
    EXPECT_TRUE(actor.IsHidden());
    EXPECT_TRUE(caddie->flags & ShadowGroup::kDisabled);
    actor.RunEventText("*SHOW *fly");
    EXPECT_FALSE(actor.IsHidden());
    EXPECT_FALSE(caddie->flags & ShadowGroup::kDisabled);
    EXPECT_TRUE(actor.IsFlying());

    actor.RunEventText("*hide");
    actor.ResetState();
    EXPECT_FALSE(actor.IsHidden());
    EXPECT_EQ(actor.SetLookAtHead(nullptr, false), nullptr) << "the figure has no head";
}

TEST(ModelActor, SettingTheRotationDropsAnEarlierScale)
{
    Figure figure;
    CModelActor& actor = figure.actor;
    // The scale lives in the length of the matrix axes. SetRotation writes unit axes anew, so a
    // scale set before it is lost and has to be set again.
    actor.SetScale(2.0f);
    EXPECT_NEAR(actor.WorldMatrix().xAxis.Length(), 2.0f, 1e-5f);
    actor.SetRotation({0, 1.0f, 0});
    EXPECT_NEAR(actor.WorldMatrix().xAxis.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(actor.Orientation().zAxis.Length(), 1.0f, 1e-5f);
}

} // namespace

namespace {

constexpr float kDegree = 3.14159265f / 180;

/// The figure with a head on its spine, and notes at frames 15 and 16 of its walk.
NamedBytes HeadedFigure()
{
    ModelSource figure = WholeFigure();
    // The plain figure has no head, and SetLookAtHead returns null for it. This bone gives the
    // look-at code something to turn.
    figure.bones.push_back({"Bip01 Head", kSpineBone, Matrix43::Translation({0, 1.5f, 0})});
    figure.notes = {{15, "*hide"}, {16, "*show"}};
    return ModelFileOf("data/headed.pet", figure);
}

struct HeadedFigureRig {
    // The file is mounted in the constructor's body, once rig exists, and so before a test builds
    // its actor on it.
    HeadedFigureRig() { rig.content.Mount({HeadedFigure()}); }
    ModelRig<> rig;
};

// A step runs the notes from its start up to, but not including, its end. At 30 frames a second
// frame 15 lies at 0.5 s: the step from 0 to 0.5 leaves it out, the one from 0.5 to 0.533 runs it,
// and frame 16 waits for the third.
TEST(ModelActor, RunsANoteOnTheFrameWhereAStepEndsInTheNextStepOnce)
{
    HeadedFigureRig rig;
    CModelActor actor("*pet headed.pet");
    ASSERT_NE(actor.GetModel(), nullptr);
    actor.PlayMotion("walk", false);
    actor.Update(0.5f);
    EXPECT_FALSE(actor.IsHidden()) << "frame 15 is where this step ends";
    actor.Update(1.0f / 30);
    EXPECT_TRUE(actor.IsHidden()) << "frame 15 runs in the next step";
    actor.Update(0.05f);
    EXPECT_FALSE(actor.IsHidden()) << "and frame 16 after it, without frame 15 again";
}

TEST(ModelActor, TurnsItsHeadNoFurtherThanItsLimitsAndItsBodyTheRest)
{
    HeadedFigureRig rig;
    CModelActor actor("*pet headed.pet");
    ASSERT_NE(actor.GetModel(), nullptr);
    actor.SetYaw(0);
    actor.ApplyPose();
    Vec3 target{0, 500, -10};
    // The actor keeps the pointer and reads the target anew in Update, so the assignments below
    // redirect the head without another call. The target must live as long as it is looked at.
    ASSERT_NE(actor.SetLookAtHead(&target, false), nullptr);
    for (int i = 0; i < 50; ++i)
        actor.Update(0.1f);
    EXPECT_NEAR(actor.HeadPitch(), 45 * kDegree, 1.5f * kDegree) << "looking up stops at 45 degrees";
    target = {0, -500, -10};
    for (int i = 0; i < 50; ++i)
        actor.Update(0.1f);
    EXPECT_NEAR(actor.HeadPitch(), -20 * kDegree, 1.5f * kDegree) << "looking down stops at 20 degrees";

    target = {500, 3, 0};
    for (int i = 0; i < 50; ++i)
        actor.Update(0.1f);
    EXPECT_NEAR(std::abs(actor.HeadYaw()), 45 * kDegree, 1.5f * kDegree) << "a quarter turn aside: the head's limit";
    EXPECT_EQ(actor.Angles().y, 0) << "without the body";

    // With true the body takes what the head cannot: the target is 90 degrees aside, the head
    // covers 45, and the body turns the other 45 within one step.
    actor.SetLookAtHead(&target, true);
    actor.Update(0.1f);
    EXPECT_NEAR(std::abs(actor.Angles().y), 45 * kDegree, 2 * kDegree) << "the body turns the other 45 degrees";
    // The figure faces along its negative z axis. The check of the body's angle ignores the sign,
    // so this one settles the direction: a turn the wrong way would leave 135 degrees to the
    // target instead of 45.
    const Vec3 backward = -actor.Orientation().zAxis;
    EXPECT_NEAR(std::abs(VSignedAngle2D(backward, target - actor.Position())), 45 * kDegree, 2 * kDegree)
        << "toward the target, not away from it";
    actor.SetLookAtHead(nullptr, false);
    for (int i = 0; i < 50; ++i)
        actor.Update(0.1f);
    EXPECT_NEAR(actor.HeadYaw(), 0, 1.5f * kDegree) << "back to rest";
}

TEST(ModelActor, ATurnedFlightTiltsTheModelAboutItsOwnHeading)
{
    TestRound round;
    ModelRig<> rig;
    ModelSource source = WholeFigure();
    // The note at frame 1, about 0.033 s, falls inside the single step of 0.1 s below and starts
    // the flight.
    source.notes = {{1, "*fly"}};
    rig.content.Mount({ModelFileOf("data/flier.pet", source)});
    CModelActor actor("*pet flier.pet", &round);
    ASSERT_NE(actor.GetModel(), nullptr);
    // The yaw must not be 0, where a heading mirrored sideways would equal itself and the check
    // would prove nothing.
    actor.SetYaw(0.7f);
    actor.PlayMotion("walk", true);
    actor.FlyTo({100, 0, -100});
    actor.Update(0.1f);
    ASSERT_TRUE(actor.IsFlying());
    ASSERT_LT(actor.Tilt(), 0);
    const Vec3 heading = actor.Orientation().zAxis, drawn = actor.WorldMatrix().zAxis;
    EXPECT_NEAR(VSignedAngle2D(heading, drawn), 0, 1e-3f) << "the tilt keeps the heading, it does not mirror it";
    EXPECT_NEAR(drawn.y, std::sin(actor.Tilt()), 1e-3f) << "tilted by the flight's pitch";
}

TEST(ModelActor, ASingleDrawAfterAMoveCullsWhereTheModelStandsNow)
{
    Figure figure;
    VRenderView*& mainView = GetAppState().mainView;
    VRenderView* const saved = std::exchange(mainView, &figure.rig.view);
    CModelActor& actor = figure.actor;
    // Counts the draws of one Render. Each scene has to start its counts at zero, or the draw in
    // front of the camera would still show in the check behind it.
    const auto drawsOfOneRender = [&] {
        figure.rig.device.BeginScene();
        actor.Render();
        const VFrameStats stats = figure.rig.device.GetFrameStats();
        return stats.indexedDraws + stats.polygonDraws + stats.bufferDraws;
    };
    actor.SetPosition({0, 0, 0});
    EXPECT_GT(drawsOfOneRender(), 0) << "in front of the camera";
    // No Update comes between the move and the draw, so the bounds used for culling must follow
    // SetPosition itself.
    actor.SetPosition({0, 0, -5000});
    EXPECT_EQ(drawsOfOneRender(), 0) << "behind it";
    actor.SetPosition({0, 0, 0});
    EXPECT_GT(drawsOfOneRender(), 0) << "back in front, drawn at once";
    mainView = saved;
}

TEST(ModelActor, AHeadTurningOnAStillBodyTurnsFromThePoseEachDraw)
{
    HeadedFigureRig rig;
    VRenderView*& mainView = GetAppState().mainView;
    VRenderView* const saved = std::exchange(mainView, &rig.rig.view);
    CModelActor actor("*pet headed.pet");
    ASSERT_NE(actor.GetModel(), nullptr);
    actor.SetPosition({0, 0, 0});
    actor.Render();
    const VFrame* head = actor.GetModel()->FindFrameInSkeleton("Head");
    ASSERT_NE(head, nullptr);
    // A copy, not a reference, because the later draws overwrite the frame's matrix.
    const Matrix43 rest = head->world;
    Vec3 target{500, 3, 0};
    actor.SetLookAtHead(&target, false);
    for (int i = 0; i < 40; ++i) {
        actor.Update(0.1f);
        actor.Render();
    }
    // With no motion playing, no new pose hides a mistake: a head turn added to the previous
    // draw's result would pile up over the 40 draws and leave the band around 45 degrees.
    ASSERT_FALSE(actor.IsPlaying());
    const float turned =
        std::acos(std::clamp(Vec3::Dot(head->world.yAxis.Normalized(), rest.yAxis.Normalized()), -1.0f, 1.0f));
    EXPECT_LT(turned, 50 * kDegree) << "no further than the head's own turn";
    EXPECT_GT(turned, 30 * kDegree);
    mainView = saved;
}

} // namespace
