#include "tests/support/round_sim/sim_course.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

float Level(float, float)
{
    return 0;
}

/// Records what the wind's cannon is told.
struct CannonWind final : IShotWind {
    Vec3 GetWindAt(const Vec3&) const override { return {}; }
    float GetStrength() const override { return 3; }
    bool HasCannon() const override { return true; }
    void SetCannonLaser(bool firing) override { laser = firing; }
    void SetCannonCharge(bool on) override { charge = on; }
    // Each flag keeps the last value it was told, so a test can preset one and see whether a step
    // writes it.
    bool laser = false, charge = false;
};

/// Moves rigidly, with one key at frame 15 of its model.
struct KeyedPoser final : IMoverPoser {
    void PoseMover(int, bool, float, const Matrix43& world, std::span<Matrix43> frames) override
    {
        for (Matrix43& frame : frames)
            frame = world;
    }
    void ForEachKey(int, int first, int last, const std::function<void(std::string_view)>& visit) override
    {
        // Both ends of the range count: 14 to 15 and 15 to 16 each contain the key. Ranges passed
        // for successive steps must therefore not share a frame, or one key would be reported
        // twice.
        if (first <= 15 && 15 <= last)
            visit(key);
    }
    std::string key = "*fx( \"spark.seq\" bone01 bone02 ) *snd( windmill.wav 1 ) *show";
};

struct Listener final : ICourseListener {
    void OnMoverEffect(int, int, std::string_view effect, std::span<const std::string_view> frames) override
    {
        // The views are copied into strings because a string_view owns no text and the records are
        // read after the call has returned.
        std::string line(effect);
        for (std::string_view frame : frames)
            line += " " + std::string(frame);
        effects.push_back(line);
    }
    void OnMoverSound(int, int, std::string_view file, bool loop) override
    {
        sounds.push_back(std::string(file) + (loop ? " loop" : ""));
    }
    bool UpdateMoverSound(int, const Vec3&, float) override { return true; }
    void OnCannonLaser(bool) override {}
    void OnCannonCharge(bool) override {}
    std::vector<std::string> effects, sounds;
};

/// A platform on the path "rail" from (0, 0, 0) to (0, 0, 20).
struct Rail : SimCourse {
    explicit Rail(const char* secondName)
    {
        SetTerrain({GridMesh(-100, -100, 100, 100, 4, 4, Level, kFairwayTexture)});
        HolePath rail;
        rail.name = "rail";
        rail.points = {{0, 0, 0}, {0, 0, 20}};
        layout.paths.push_back(rail);
        // The mover finds its path by name: "*node rail" in secondName matches the name given to
        // the path above. "*stand" and "*move" in the same text set its times in seconds.
        CollisionObjectSource platform =
            SimCourse::Object({BoxMesh({{-2, 1, -2}, {2, 2, 2}}, kPlatformTexture)}, kObjectPathMover);
        platform.secondName = secondName;
        AddObject(platform);
        StartHole({50, 0, 50});
    }

    float PlatformZAt(float seconds)
    {
        // Leaves the clock one tick short, since the simulation step below adds one. For 4 s the
        // count becomes 200 - 1 - phase, and after the step count plus phase is 200. At 0.02 s it
        // is 0 - phase, which may wrap below zero; unsigned arithmetic wraps back when the phase
        // is added.
        world->SetAnimationTicks(uint32_t(seconds * 50) - 1 - uint32_t(world->MovingObjects()[0].phase));
        world->StepMovingObjects(0.02f, true);
        return world->ObjectWorld(0).translation.z;
    }
};

TEST(Movers, APathMoverStandsAndMovesBetweenItsEnds)
{
    Rail course("*node rail *stand 1.0 *move 2.0");
    // One cycle lasts 6 s: 2 s out, 1 s standing, 2 s back, 1 s standing. The 20 units take 2 s,
    // so the platform moves 10 a second: 0.2 after one tick, 20 from 2 s to 3 s, back at 10 by 4 s
    // and at 0 from 5 s to 6 s.
    const struct {
        float seconds, z;
    } cases[] = {{0.02f, 0.2f}, {1.0f, 10}, {2.0f, 20}, {2.5f, 20}, {3.0f, 20}, {4.0f, 10}, {6.0f, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(course.PlatformZAt(c.seconds), c.z, 0.01f) << c.seconds << " s";
}

TEST(Movers, APathMoverWithoutTimeStandsAtItsStart)
{
    // Both times at zero give a cycle of no length, where dividing by the cycle or the move time
    // would fail. The platform has to stay on the first point of its path.
    Rail course("*node rail *stand 0 *move 0");
    EXPECT_FLOAT_EQ(course.PlatformZAt(1.5f), 0.0f);
}

TEST(Movers, TheClockTicksFiftyTimesASecondOfFrames)
{
    Rail course("*node rail");
    CCourseCollision& world = *course.world;
    // A tick is 0.02 s, so 0.015 s makes none and stays in animationTime as the remainder for the
    // next frame step.
    world.StepMovingObjects(0.015f, false);
    EXPECT_EQ(world.AnimationTicks(), 0u);
    EXPECT_FLOAT_EQ(world.animationTime, 0.015f);
    // Drops the remainder, so that the five ticks below come from the 0.1 s alone.
    world.animationTime = 0;
    world.StepMovingObjects(0.1f, false);
    EXPECT_EQ(world.AnimationTicks(), 5u);
    world.StepMovingObjects(0.02f, true);
    EXPECT_EQ(world.AnimationTicks(), 6u) << "a simulation step is one tick";
}

TEST(Movers, TheCannonFiresAndChargesOnItsCycle)
{
    Rail course("*node rail");
    CannonWind wind;
    course.world->SetWind(&wind);
    const struct {
        uint32_t tick;
        bool laser, charge;
    } cases[] = {{4000, true, true}, {3500, false, true}, {8500, false, false}};
    for (const auto& c : cases) {
        course.world->SetAnimationTicks(c.tick - 1);
        // Presets the opposite of the expected value. The simulation step must leave it so, and
        // the frame step further down must then write it; a step that did nothing could not pass
        // both checks.
        wind.charge = !c.charge;
        course.world->StepMovingObjects(0.02f, true);
        EXPECT_EQ(wind.laser, c.laser) << c.tick;
        EXPECT_EQ(wind.charge, !c.charge) << "a simulation step leaves the charge alone";
        course.world->SetAnimationTicks(c.tick);
        course.world->animationTime = 0;
        // Slightly more than the 0.02 s of a tick, so that rounding cannot leave the step just
        // short of one. The charge is told only when a frame step runs.
        course.world->StepMovingObjects(0.0201f, false);
        EXPECT_EQ(wind.charge, c.charge) << c.tick;
    }
}

TEST(Movers, KeysStartEffectsAndSoundsOnlyBetweenFrames)
{
    SimCourse course;
    course.SetTerrain({GridMesh(-100, -100, 100, 100, 4, 4, Level, kFairwayTexture)});
    KeyedPoser poser;
    Listener listener;
    course.world->SetPoser(&poser);
    course.world->SetListener(&listener);
    CollisionObjectSource windmill = SimCourse::Object({BoxMesh({{-2, 0, -2}, {2, 8, 2}}, kWallTexture)}, 3);
    // Two seconds are 100 ticks, the length of the cycle that the clock is set against below.
    windmill.animationLength = 2.0f;
    course.AddObject(windmill);
    course.StartHole({50, 0, 50});
    CCourseCollision& world = *course.world;
    const int32_t phase = world.MovingObjects()[0].phase;

    // Frame 15 is at 0.5 s of the model's time.
    world.SetAnimationTicks(uint32_t(25 - 1 - phase + 100));
    world.StepMovingObjects(0.02f, true);
    EXPECT_TRUE(listener.effects.empty()) << "a simulation step started an effect";
    // Thirty frame steps run from 0.5 s to 1.1 s of the model's time, less than a cycle, so the
    // key may be met only once.
    for (int i = 0; i < 30; ++i)
        world.StepMovingObjects(0.02f, false);
    ASSERT_EQ(listener.effects.size(), 1u);
    // The quotes around the effect's name are gone and the bones follow in the key's order. The
    // sound's trailing 1 arrives as the loop flag, and "*show" reaches neither list.
    EXPECT_EQ(listener.effects[0], "spark.seq bone01 bone02");
    EXPECT_EQ(listener.sounds, std::vector<std::string>{"windmill.wav loop"});
}

/// Poses a model rigidly, as a posed model without motion stands: every frame at the object's matrix.
struct RigidPoser final : IMoverPoser {
    void PoseMover(int, bool, float, const Matrix43& world, std::span<Matrix43> frames) override
    {
        for (Matrix43& frame : frames)
            frame = world;
    }
    void ForEachKey(int, int, int, const std::function<void(std::string_view)>&) override {}
};

/// A standing platform: a flat sixteen-sided deck of radius 12 at height 1, fanned from its centre.
CollisionMesh DeckMesh()
{
    CollisionMesh deck;
    deck.textureHandle = kPlatformTexture;
    deck.positions.push_back({0, 1, 0});
    for (int i = 0; i < 16; ++i) {
        const float angle = float(i) * kPi / 8;
        deck.positions.push_back({12 * std::cos(angle), 1, 12 * std::sin(angle)});
    }
    // The rim index wraps, so the last triangle closes the fan: for i = 15 it is 0, 1, 16. Taking
    // the next corner before the current one makes the right-hand normal point up; the reverse
    // order would turn the deck's face down.
    for (uint32_t i = 0; i < 16; ++i)
        deck.indices.insert(deck.indices.end(), {0, 1 + (i + 1) % 16, 1 + i});
    return deck;
}

/// Over level ground, the deck as a path mover that stands; `posedEverySweep` makes its model animated, so that
/// no sweep may skip it as lying beyond its reach, with the same period and so the same phase.
struct DeckCourse : SimCourse {
    explicit DeckCourse(bool posedEverySweep)
    {
        SetTerrain({GridMesh(-100, -100, 100, 100, 4, 4, Level, kFairwayTexture)});
        CollisionObjectSource deck = SimCourse::Object({DeckMesh()}, kObjectPathMover);
        if (posedEverySweep) {
            // Members are constructed before the constructor's body runs, so the poser is ready
            // here, and being a member it stays at hand for the shots run later.
            world->SetPoser(&poser);
            deck.animationLength = 1.0f;
        }
        AddObject(deck);
        StartHole({50, 0, 50});
    }
    RigidPoser poser;
};

TEST(Movers, SweepsThatSkipAMoverBeyondItsReachAnswerAsSweepsThatPoseItEveryTime)
{
    DeckCourse skipping(false), posing(true);
    const struct {
        const char* what;
        Vec3 start, velocity;
    } shots[] = {
        // Slowly away past the rim, 1.5 from its nearest corner: a near miss.
        {"past the rim", {12.3f, 1.05f, 5.5f}, {8, 2, 0}},
        {"onto the deck", {3, 6, 2}, {4, -1, 1}},
        {"over the deck", {-40, 1.5f, -3}, {60, 12, 4}},
        {"into its edge", {-30, 1.2f, 0}, {30, 0.5f, 0}},
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.what);
        ShotWorld a = skipping.World(), b = posing.World();
        SimulateShot(a, Launch(shot.start, shot.velocity));
        SimulateShot(b, Launch(shot.start, shot.velocity));
        // No differing sample gives -1. The whole flight must agree, not just its end, because
        // skipping a sweep may save work but never change an answer.
        EXPECT_EQ(FirstDifferentSample(a.ball, b.ball), -1);
        EXPECT_EQ(a.ball.nearMissStep, b.ball.nearMissStep);
        EXPECT_EQ(a.collision.contacts.size(), b.collision.contacts.size());
    }
    // The first shot tests what it means to.
    ShotWorld b = posing.World();
    // The comparisons above would also hold if neither course saw a near miss, so this run checks
    // that one really happens, at step 1.
    SimulateShot(b, Launch(shots[0].start, shots[0].velocity));
    EXPECT_EQ(b.ball.nearMissStep, 1) << "the shot past the rim is no near miss";
}

} // namespace
