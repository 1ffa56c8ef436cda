// The round camera and the shot's effects: the director's frame step with its keys, and twenty round effects with two
// trails and 32 kept putt traces of 1,500 samples. Their measure is the frame of hole 1 with its four golfers on a
// device that draws nothing (the sample course's first hole in the world scene, as the characters' benchmarks draw
// it). The hole that the camera and the effects play on here is the same hole as the round shows it, its terrain and
// objects with their textures under its sky, with the course's collision and a drive recorded, but without golfers.
// The effects and the aiming aids are each held to its frame drawn by the real device.
#include "benchmarks/round/aids/aiming_aids.h"
#include "benchmarks/round/characters/hole_one.h"
#include "benchmarks/support/in_turn.h"
#include "benchmarks/support/targets.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/data/trajectory_messages.h"
#include "round/effects/contact_effects.h"
#include "round/effects/effect_world.h"
#include "round/effects/hole_effects.h"
#include "round/effects/trajectory.h"
#include "round/scene/world_scene.h"
#include "round/shot/aim_geometry.h"
#include "round/shot/camera_director.h"
#include "round/sim/club_set.h"
#include "round/sim/lies.h"
#include "support/app/app_rig.h"
#include "support/common/allocation_counter.h"
#include "tests/support/round_sim/hole_camera_host.h"
#include "tests/support/round_sim/sim_course.h"

#include "engine/core/common/aim_matrix.h"
#include "round/sim/round_world.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

constexpr float kStep = 0.02f;

/// Course 10, on which a putt's trace keeps the marks of where it rolled through sand: here a stretch of 50 samples.
struct MarkedWorld : CAppEffectWorld {
    uint8_t SurfaceKind(const Vec3& point) override
    {
        return point.x > 560 && point.x < 565 ? kGroundBunker : kGroundGreen;
    }
    int CourseNumber() const override { return 10; }
};

/// Hole 1 with a drive recorded, drawn from behind the tee, and its collision with the cup at the first pin.
struct Hole : MeadowHoleScene {
    explicit Hole(RigVideo video = RigVideo::DrawsNothing)
        : MeadowHoleScene(VVertexProcessing::Hardware, video, Characters::kNone)
    {
        if (!installed || !loaded)
            throw std::runtime_error("hole 1 of the sample course did not load");
        HoleFacts facts = collision.Facts();
        facts.cup = Ground(kPin.x, kPin.z);
        facts.teeSpot = Ground(kTee.x, kTee.z);
        collision.SetHoleFacts(facts);
        collision.StartHole();
        Start();
    }
    ~Hole() { SceneCamera() = {}; }

    void Start()
    {
        round.AllocHoles();
        round.GetHole(1)->pinPosition = collision.Facts().cup;
        const Vec3 tee = Ground(kTee.x, kTee.z);
        ShotLaunch drive = Launch(tee + Vec3{0, 0.15f, 0}, {110, 80, 0});
        drive.liftSpin = 1;
        ShotWorld world{ball, collision};
        SimulateShot(world, drive);
        SceneCamera() = round.aimFrame = VAimMatrix(tee + Vec3{-12, 6, 0}, tee);
        View().SetNearFar(kHoleViewNear, kHoleViewFar, true);
    }

    /// The world scene's frame, the hole's course in it.
    void DrawFrame()
    {
        View().SetViewMatrix(SceneCamera());
        View().UpdateProjection();
        NextFrame();
        scene->Update(kStep);
        scene->Render(View());
        View().SetDeviceState(0);
    }

    /// The replay's frame: the next sample shown.
    void NextSample()
    {
        ball.replayIndex = ball.replayIndex >= ball.sampleCount ? 0 : ball.replayIndex + 1;
        const BallSample* sample = ball.GetSample(ball.replayIndex);
        ball.position = sample->position;
        ball.velocity = sample->velocity;
    }

    CBallState& ball = WorldOf(round).ball;
    CCourseCollision& collision = WorldOf(round).collision;
};

/// What reached the device in a frame, before it batched them.
int DeviceDraws(const VFrameStats& frame)
{
    return frame.polygonDraws + frame.indexedDraws + frame.bufferDraws;
}

void HoleFrame(benchmark::State& state)
{
    Hole hole;
    for (auto _ : state)
        hole.DrawFrame();
}
BENCHMARK(HoleFrame);

void DrawnHoleFrame(benchmark::State& state)
{
    Hole hole(RigVideo::Real);
    hole.DrawFrame();
    hole.Capture();
    for (auto _ : state) {
        hole.DrawFrame();
        hole.Capture();
    }
    const VFrameStats frame = hole.Video().GetFrameStats();
    state.counters["deviceDraws"] = DeviceDraws(frame);
    state.counters["drawCalls"] = frame.drawCalls;
}
BENCHMARK(DrawnHoleFrame)->Unit(benchmark::kMillisecond);

void DirectorFrame(benchmark::State& state)
{
    Hole hole;
    HoleCameraHost host(hole.round, hole.collision);
    CCameraDirector director(hole.round, &host, &hole.ball);
    director.StartShotView(1, 1);
    size_t allocated = 0;
    for (auto _ : state) {
        hole.NextSample();
        if (hole.ball.replayIndex == 0)
            director.StartShotView(1 + hole.ball.sampleCount % 2, 1);
        const AllocationCounter allocations;
        director.Update(kStep, 0.5f);
        director.randomView = director.manualView = false;
        allocated += allocations.Count();
    }
    state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(DirectorFrame);

void GolferFrame(benchmark::State& state)
{
    GolfersOnHoleOne hole;
    for (auto _ : state)
        hole.Frame();
}
BENCHMARK(GolferFrame);

RATIO_TARGET("the camera director's frame with its keys against the frame of hole 1 with four golfers", "DirectorFrame",
             "GolferFrame", 0.01);
RATIO_TARGET("the camera director's frame with its keys against hole 1's drawn frame", "DirectorFrame",
             "DrawnHoleFrame", 0.01);

/// Twenty round effects that start again when they end, two running trails and 32 kept traces of 1,500 samples.
struct Effects {
    explicit Effects(Hole& hole) : hole(hole)
    {
        CBallState& ball = hole.ball;
        context = {&ball, &world};
        trails.context = context;
        trails.CreateTrails();
        // A putt of 1,500 samples for the kept traces.
        putt.ResetShot({500, 0, 200});
        for (int i = 1; i <= 1500; ++i) {
            BallSample* sample = putt.AppendSample();
            sample->position = {500 + 0.1f * static_cast<float>(i), 0, 200};
            sample->velocity = {5, 0, 0};
            sample->motion = kBallRolling;
        }
        putt.motion = kBallRolling;
        putt.replayIndex = 1500;
        keptTraces.context = {&putt, &world};
        keptTraces.CreateTrails();
        for (int i = 0; i < CTrajectory::kKeptTraces; ++i) {
            keptTraces.OnMessage(MakeMessage<TM_SHOT_TRACE>());
            keptTraces.Update(kStep);
            keptTraces.OnMessage(MakeMessage<TM_SHOT_END>());
        }
        for (int i = 0; i < CRoundEffectList::kSlots; ++i)
            list.Add(Make(i), nullptr, i == 0);
        trails.OnMessage(MakeMessage<TM_BALL_RIBBON>());
        trails.OnMessage(MakeMessage<TM_WIND_STREAKS>());
    }

    std::unique_ptr<CRoundEffect> Make(int kind)
    {
        std::unique_ptr<CRoundEffect> effect;
        switch (kind % 5) {
        case 0: effect = std::make_unique<CHoleInEffect>(); break;
        case 1: effect = std::make_unique<CGrassEffect>(40, Vec3{0, 10, 5}); break;
        case 2: effect = std::make_unique<CRippleEffect>(); break;
        case 3: effect = std::make_unique<CStardustEffect>(); break;
        default: effect = std::make_unique<CImpactSparkEffect>(); break;
        }
        effect->context = context;
        effect->position = hole.ball.position;
        return effect;
    }

    void Frame()
    {
        list.Update(kStep);
        for (int i = list.Count(); i < CRoundEffectList::kSlots; ++i)
            list.Add(Make(i), nullptr, false);
        trails.Update(kStep);
        keptTraces.Update(kStep);
        list.Draw(hole.View());
        trails.DrawInto(hole.View());
        keptTraces.DrawInto(hole.View());
    }

    Hole& hole;
    MarkedWorld world;
    CBallState putt;
    RoundEffectContext context;
    CRoundEffectList list;
    CTrajectory trails;
    CTrajectory keptTraces;
};

void HoleFrameWithEffects(benchmark::State& state)
{
    Hole hole;
    Effects effects(hole);
    for (auto _ : state) {
        hole.NextSample();
        hole.DrawFrame();
        effects.Frame();
    }
}
BENCHMARK(HoleFrameWithEffects);

/// The effects' own share of a frame: their update and drawing alone.
void EffectsFrame(benchmark::State& state)
{
    Hole hole;
    Effects effects(hole);
    for (auto _ : state) {
        hole.NextSample();
        effects.Frame();
    }
}
BENCHMARK(EffectsFrame);
RATIO_TARGET("20 effects, two trails and 32 kept traces against the frame of hole 1 with four golfers", "EffectsFrame",
             "GolferFrame", 0.3);

/// Hole 1's drawn frame with the effects and the same frame without them take turns on one device, each captured, and
/// each pair's two times are compared: the median of the pairs' ratios is what the machine's drift disturbs least. The
/// frame without them is DrawnHoleFrame's. Both are drawn once before the pairs: the first frame of each has the
/// driver compile the code for its draw states. The thread's processor time leaves out the driver's own threads. With
/// SCENE_PICTURES set, the first frame with the effects is kept for a person to look at.
void DrawnHoleFrameWithEffectsInTurn(benchmark::State& state)
{
    Hole hole(RigVideo::Real);
    Effects effects(hole);
    const auto without = [&] {
        hole.DrawFrame();
        hole.Capture();
    };
    const auto with = [&] {
        hole.NextSample();
        hole.DrawFrame();
        effects.Frame();
        hole.Capture();
    };
    without();
    with();
    hole.KeepPicture("drawn_hole_with_effects");
    PairsInTurn pairs;
    for (auto _ : state)
        pairs.Time(with, without);
    // A frame's figures are kept when it is presented, at the start of the next.
    with();
    hole.NextFrame();
    const VFrameStats withEffects = hole.Video().GetFrameStats();
    state.counters["deviceDraws"] = DeviceDraws(withEffects);
    state.counters["drawCalls"] = withEffects.drawCalls;
    state.counters["withMs"] = pairs.MeasuredMs();
    state.counters["withoutMs"] = pairs.BaselineMs();
    state.counters["withThreadMs"] = pairs.MeasuredThreadMs();
    state.counters["wallRatio"] = pairs.WallRatio();
    state.counters["threadRatio"] = pairs.ThreadRatio();
}
BENCHMARK(DrawnHoleFrameWithEffectsInTurn)->Iterations(200)->Repetitions(1)->Unit(benchmark::kMillisecond);
COUNTER_TARGET("hole 1's drawn frame with 20 effects, two trails and 32 kept traces against without",
               "DrawnHoleFrameWithEffectsInTurn", "wallRatio", 1.3);

/// The aids of a putt from the tee, set up as the aids' own benchmark has them: the ball at rest there on a green lie,
/// the second putter in hand, aimed along +x at the pin. They join the world scene's passes, which draw them.
struct AidsAtTheTee {
    static constexpr float kAim = -1.5707964f;

    explicit AidsAtTheTee(Hole& hole) : clubs(&hole.collision, &hole.round)
    {
        CBallState& ball = hole.ball;
        ball.position = hole.Ground(MeadowHoleScene::kTee.x, MeadowHoleScene::kTee.z) + Vec3{0, ball.radius, 0};
        ball.velocity = {};
        ball.motion = kBallAtRest;
        ball.lie = kLieGreen;
        hole.round.AllocPlayers(1);
        hole.round.aimYaw = kAim;
        clubs.SelectClub(CClubSet::kFirstPutter + 1);
        aids.emplace(hole.round, hole.collision, clubs, kAim, hole.TaskServices());
    }

    CClubSet clubs;
    std::optional<AimingAids> aids;
};

/// Hole 1's drawn frame with the slope grid, the landing spot and its distance label, the putting guide and the ball's
/// shadow. The first frame without the aids shows what they add to the device's draws; the first with them compiles
/// their draw states and is not measured. With SCENE_PICTURES set, both are kept for a person to compare.
void DrawnHoleFrameWithAids(benchmark::State& state)
{
    Hole hole(RigVideo::Real);
    hole.DrawFrame();
    hole.KeepPicture("drawn_hole");
    hole.DrawFrame();
    const int withoutAids = DeviceDraws(hole.Video().GetFrameStats());
    AidsAtTheTee tee(hole);
    tee.aids->Update();
    hole.DrawFrame();
    hole.Capture();
    hole.KeepPicture("drawn_hole_with_aids");
    for (auto _ : state) {
        tee.aids->Update();
        hole.DrawFrame();
        hole.Capture();
    }
    const VFrameStats frame = hole.Video().GetFrameStats();
    state.counters["deviceDraws"] = DeviceDraws(frame);
    state.counters["drawCalls"] = frame.drawCalls;
    if (DeviceDraws(frame) <= withoutAids)
        state.SkipWithError("the aids should reach the device");
}
BENCHMARK(DrawnHoleFrameWithAids)->Unit(benchmark::kMillisecond);
RATIO_TARGET("hole 1's drawn frame with the grid, spot, labels, ball shadow and guide line against without",
             "DrawnHoleFrameWithAids", "DrawnHoleFrame", 1.2);

void TrailReplay(benchmark::State& state)
{
    Hole hole;
    Effects effects(hole);
    for (int frame = 0; frame < 100; ++frame) {
        hole.NextSample();
        effects.trails.Update(kStep);
        effects.trails.DrawInto(hole.View());
    }
    size_t allocated = 0;
    for (auto _ : state) {
        hole.NextSample();
        const AllocationCounter allocations;
        effects.trails.Update(kStep);
        effects.trails.DrawInto(hole.View());
        allocated += allocations.Count();
    }
    state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(TrailReplay);
COUNTER_TARGET("allocations of a replay's trails once they have started", "TrailReplay", "allocations", 0);

} // namespace
