/*
 * Steps the effects made by the Create functions and checks which particle sequences they start,
 * hide, move and stop. The fixture mounts tiny scripts under the sequence names, so that a test
 * decides which files can be found. A test then changes the ball, runner or ground, calls
 * fx.Update and reads the outcome in two places: FindShotEffect tells whether the controlling
 * effect still runs, LiveEffects shows the sequences. The two can differ, since a burst may play
 * on after its effect has ended.
 */
#include "round/effects/shot_effects.h"

#include "particles/effect_instance.h"
#include "particles/emitter/particle_emitter.h"
#include "particles/fx_manager.h"
#include "round/effects/effect_world.h"
#include "round/sim/ball_state.h"
#include "support/engine/recording_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Ground, water and surface are fields, so a test can change what lies under the ball between two
// updates.
struct GroundWorld : IEffectWorld {
    float ground = 0;
    bool water = false;
    uint8_t surface = kGroundFairway;
    float GroundHeight(const Vec3&) override { return ground; }
    bool IsWater(const Vec3&) override { return water; }
    uint8_t SurfaceKind(const Vec3&) override { return surface; }
    std::string CourseStem() const override { return "meadow"; }
    Matrix43 Camera() const override { return {}; }
};

/// Every sequence the effects name, each a script that holds on for long.
struct ShotEffectsTest : testing::Test {
    ShotEffectsTest()
    {
        std::vector<NamedBytes> files = {{"dot.tga", EncodeTga(SolidImage(8, 8, kWhite))},
                                         {"dot.spr", "source = dot.tga, 8, 8\nadd_generation = 0, 0, 1\n"}};
        // What is absent matters as much as what is listed: without an ice spin the blue one has
        // to step in, and without an impact for the green that effect ends. Adding a name here can
        // change those tests. The stop lies far beyond the few short updates, so a sequence that
        // vanishes was removed by its effect.
        for (const char* name :
             {"Cobra_A.seq", "Cobra_BG.seq", "Cobra_BW.seq", "Cobra_BR.seq", "Cobra_C.seq", "Tomahawk_A.seq",
              "Tomahawk_B.seq", "Tomahawk_C.seq", "Tomahawk_D.seq", "GroundRun.seq", "WaterRun.seq",
              "PowerSpin_Blue_G.seq", "PowerSpin_meadow_S.seq", "Twist.seq", "Wave.seq"})
            files.push_back({name, "0: spray = dot.spr\n60000: stop"});
        // Sprays away along -z until it is turned.
        files.push_back({"dart.spr", "source = dot.tga, 8, 8\nadd_generation = 0, 0, 1\n"
                                     "init_velocity = (0, 0, -1), (0, 0, -1)\n"});
        files.push_back({"ShotImpact_T.seq", "0: spray = dart.spr\n60000: stop"});
        rig.content.Mount(files);
        ball.ResetShot({0, 30, 0});
    }

    // The index counts through the live effects, so it holds only until one before it is removed.
    bool Visible(size_t index) { return fx.Particles().LiveEffects()[index]->visible; }
    Vec3 Place(size_t index) { return fx.Particles().LiveEffects()[index]->position; }
    size_t Live() { return fx.Particles().LiveEffects().size(); }

    RecordingRig rig;
    CFxManager fx;
    CBallState ball;
    GroundWorld world;
};

TEST_F(ShotEffectsTest, CobraWaitsAtRestThenShowsItsGroundOrWaterGlow)
{
    // The ball has just been reset and has no speed, so the first update shows the waiting state.
    ball.activeFlags = kShotCobra;
    const int id = CreateCobraEffect(fx, ball, &world);
    ASSERT_EQ(Live(), 4u) << "its four sequences";
    fx.Update(0.02f);
    EXPECT_EQ(Live(), 4u) << "a ball at rest starts no launch burst";

    ball.velocity = {0, 0.5f, 40};
    fx.Update(0.02f);
    EXPECT_EQ(Live(), 5u) << "the launch burst";
    ball.position = {0, 5, 10};
    world.water = true;
    // The ground is below zero and the ball at height 5, so the expected (0, -1, 10) can come only
    // from the ball's x and z with the world's height.
    world.ground = -1;
    fx.Update(0.02f);
    // The ground glow is hidden, and the water pair shows at the ground under the ball.
    EXPECT_FALSE(Visible(0));
    EXPECT_TRUE(Visible(1) && Visible(2));
    EXPECT_EQ(Place(1), (Vec3{0, -1, 10}));
    EXPECT_EQ(Place(3), ball.position) << "the trail follows the ball";

    ball.velocity.y = -1;
    fx.Update(0.02f);
    EXPECT_EQ(fx.FindShotEffect(id), nullptr) << "it ends as the ball descends";
}

TEST_F(ShotEffectsTest, TomahawkReachingItsTouchDownAtOnceLandsAndEnds)
{
    // A first contact that did not end the Tomahawk (a steep landing) is no touch-down.
    ball.landingStep = 3;
    // The replay is past the first contact at step 3, but no end step for the Tomahawk has been
    // set, so the effect has to go on.
    ball.replayIndex = 5;
    const int bounced = CreateTomahawkEffect(fx, ball, nullptr);
    fx.Update(0.02f);
    EXPECT_NE(fx.FindShotEffect(bounced), nullptr);
    // Empties the list, so that the single live effect counted next belongs to the second
    // Tomahawk.
    fx.Clear(false);

    // The end step equals the replay index already at creation, so the first update has to land
    // and end without any flight before it.
    ball.flagEndStep = 5;
    const int id = CreateTomahawkEffect(fx, ball, nullptr);
    fx.Update(0.02f);
    EXPECT_EQ(fx.FindShotEffect(id), nullptr);
    EXPECT_EQ(Live(), 1u) << "only the landing burst plays on";

    ball.replayIndex = 0;
    ball.landingStep = ball.flagEndStep = -1;
    const int rising = CreateTomahawkEffect(fx, ball, nullptr);
    ball.velocity = {0, 20, 30};
    fx.Update(0.02f);
    EXPECT_NE(fx.FindShotEffect(rising), nullptr);
    // The landing burst from before may still be counted, so the test compares two counts instead
    // of expecting a fixed one.
    const size_t withFollower = Live();
    // Still slightly upwards: the change to the falling follower comes near the top of the flight
    // and does not wait for a negative speed. One sequence goes and one comes, so the count is
    // unchanged.
    ball.velocity.y = 0.1f;
    fx.Update(0.02f);
    EXPECT_EQ(Live(), withFollower) << "the falling follower replaces the rising one";
}

TEST_F(ShotEffectsTest, RunEffectShowsOnlyWhileTheCharacterRunsOnTheGround)
{
    auto runner = std::make_shared<RunSubject>();
    CreateRunEffect(fx, runner, &world);
    ASSERT_EQ(Live(), 2u);
    // The rows are too slow at 0.2, too high at 2 above the ground, then running at 0.5 above it,
    // first on land and then on water. Index 0 is the ground run and index 1 the water run, and at
    // most one shows.
    const struct {
        Vec3 position, velocity;
        bool water, ground, wet;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0.2f}, false, false, false},
        {{0, 2, 0}, {0, 0, 3}, false, false, false},
        {{0, 0.5f, 0}, {0, 0, 3}, false, true, false},
        {{0, 0.5f, 0}, {0, 0, 3}, true, false, true},
    };
    for (const auto& c : cases) {
        runner->position = c.position;
        runner->velocity = c.velocity;
        world.water = c.water;
        fx.Update(0.02f);
        EXPECT_EQ(Visible(0), c.ground);
        EXPECT_EQ(Visible(1), c.wet);
    }
}

TEST_F(ShotEffectsTest, PowerSpinFallsBackToTheBlueSpinAndTwistClearsFirst)
{
    world.surface = kGroundIce;
    const int spin = CreatePowerSpinEffect(fx, ball, &world);
    EXPECT_EQ(Live(), 1u) << "the course has no ice spin: the blue one";
    // The first spin is not replaced, so the count grows by one.
    world.surface = kGroundBunker;
    CreatePowerSpinEffect(fx, ball, &world);
    EXPECT_EQ(Live(), 2u) << "the course's own sand spin";

    const int twist = CreateTwistEffect(fx, ball);
    EXPECT_EQ(fx.FindShotEffect(spin), nullptr) << "the twist clears the shot's effects";
    EXPECT_NE(fx.FindShotEffect(twist), nullptr);
    // Both spins are gone and two new sequences took their place; the count alone would not show
    // it, hence the look-up by id above.
    EXPECT_EQ(Live(), 2u) << "twist and wave";
    EXPECT_FALSE(Visible(1)) << "the wave starts hidden";
    fx.Update(0.02f);
    EXPECT_TRUE(Visible(1));
}

TEST_F(ShotEffectsTest, ShotImpactTurnsItsSprayAlongTheLaunch)
{
    world.surface = kGroundTee;
    // The spray follows the launch direction seen from above: (30, 20, 0) loses its height and is
    // brought to length 1, giving (1, 0, 0). The script sprays along -z, so none of the rows
    // passes without a turn.
    const struct {
        Vec3 launch, spray;
    } cases[] = {{{30, 20, 0}, {1, 0, 0}}, {{-30, 5, 0}, {-1, 0, 0}}, {{0, 10, 30}, {0, 0, 1}}};
    for (const auto& c : cases) {
        fx.Clear(false);
        ball.ResetShot({0, 0, 0});
        ball.AppendSample()->velocity = c.launch;
        // The launch velocity is written to the first sample as well as to the appended one, so
        // the start of the flight has one clear direction.
        ball.GetSample(0)->velocity = c.launch;
        const int impact = CreateShotImpactEffect(fx, ball, &world);
        fx.Update(0.02f);
        fx.Update(0.02f);
        ASSERT_NE(fx.FindShotEffect(impact), nullptr);
        ASSERT_EQ(fx.Particles().LiveEffects().size(), 1u);
        const auto& emitters = fx.Particles().LiveEffects()[0]->Emitters();
        ASSERT_FALSE(emitters.empty());
        // The script gives the same vector for both ends of the velocity range, so the lower end
        // is enough to see the turn.
        const Vec3 spray = emitters[0]->initialVelocity.low;
        EXPECT_NEAR((spray - c.spray).Length(), 0, 1e-4f) << c.launch.x << ", " << c.launch.z;
    }
}

TEST_F(ShotEffectsTest, PowerSpinWithoutItsSamplesKeepsItsSprayAndFollowsTheBall)
{
    // A replay index past the flight, then no flight at all: nothing to turn by, the spray follows the ball untouched.
    for (int samples : {1, -1}) {
        fx.Clear(false);
        ball.ResetShot({0, 0, 0});
        ball.AppendSample();
        // The count is overwritten by hand: with 1, replay index 5 lies past the samples; with -1
        // there is no flight. The effect must check the range before it reads a sample.
        ball.sampleCount = samples;
        ball.replayIndex = 5;
        world.surface = kGroundBunker;
        const int spin = CreatePowerSpinEffect(fx, ball, &world);
        fx.Update(0.02f);
        fx.Update(0.02f);
        // The ball moves only after the effect has run, so a match shows that the position is
        // followed and not just taken at the start.
        ball.position = {5, 6, 7};
        fx.Update(0.02f);
        ASSERT_NE(fx.FindShotEffect(spin), nullptr);
        const auto& emitters = fx.Particles().LiveEffects()[0]->Emitters();
        ASSERT_FALSE(emitters.empty());
        EXPECT_EQ(emitters[0]->position, ball.position) << samples;
    }
}

TEST_F(ShotEffectsTest, ShotImpactWithoutAPictureForTheGroundEnds)
{
    world.surface = kGroundGreen;
    // An id is returned even though no sequence fits the surface; the effect goes at the first
    // update, so callers may hold an id that no longer finds anything.
    const int impact = CreateShotImpactEffect(fx, ball, &world);
    fx.Update(0.02f);
    EXPECT_EQ(fx.FindShotEffect(impact), nullptr);
}

} // namespace
