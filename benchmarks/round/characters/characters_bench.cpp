// The frame of hole 1 with four golfers and what their stance costs in it: the sample course's first hole in the
// round's world scene with its sky and shadows, the sample's golfers at the tee, on a device that draws nothing and
// on the real device drawing off-screen.
#include "benchmarks/round/characters/hole_one.h"
#include "benchmarks/support/targets.h"
#include "round/sim/round_world.h"

#include <epoxy/gl.h>

namespace {

void GolferFrame(benchmark::State& state)
{
    GolfersOnHoleOne hole;
    for (auto _ : state)
        hole.Frame();
    state.counters["models"] = hole.scene->FrameStats().models;
}
BENCHMARK(GolferFrame);

/// The same frame drawn by the real device off-screen, from its start to the finished picture.
void GolferFrameDrawn(benchmark::State& state)
{
    GolfersOnHoleOne hole(RigVideo::Real);
    for (auto _ : state) {
        hole.Frame();
        glFinish();
    }
    const VFrameStats stats = hole.Video().GetFrameStats();
    state.counters["triangles"] = stats.triangles;
    state.counters["drawCalls"] = stats.drawCalls;
}
BENCHMARK(GolferFrameDrawn)->Unit(benchmark::kMillisecond);

/// The stance retaken on each turn of the aim, as the aim's keys turn it.
void TakeStance(benchmark::State& state)
{
    GolfersOnHoleOne hole;
    float yaw = 0;
    for (auto _ : state) {
        yaw += 0.01f;
        const float aim = yaw;
        hole.player.OnMessage(ActorMessage(PM_SET_AIM, MessageArg(&aim)));
    }
}
BENCHMARK(TakeStance);

void CountStanceDirections(benchmark::State& state)
{
    GolfersOnHoleOne hole;
    const Vec3 ball = WorldOf(hole.round).ball.position;
    for (auto _ : state)
        benchmark::DoNotOptimize(hole.player.CountStanceDirections(ball));
}
BENCHMARK(CountStanceDirections);

RATIO_TARGET("the stance against the frame of hole 1 with four golfers", "TakeStance", "GolferFrame", 0.01);
RATIO_TARGET("counting the stance directions against the frame of hole 1 with four golfers", "CountStanceDirections",
             "GolferFrame", 0.05);
RATIO_TARGET("the stance against the frame of hole 1 with four golfers drawn by the real device", "TakeStance",
             "GolferFrameDrawn", 0.01);
RATIO_TARGET("counting the stance directions against the frame of hole 1 with four golfers drawn by the real device",
             "CountStanceDirections", "GolferFrameDrawn", 0.05);

} // namespace
