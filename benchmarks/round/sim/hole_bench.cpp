// Shots on hole 1 of the sample course, in the collision world that the course data builds of it, saved as plain
// triangles by zelvo-shot at build time, so that only the simulation is linked. Its movers move rigidly.
#include "benchmarks/support/targets.h"
#include "support/round_sim/sim_course.h"
#include "support/round_sim/world_file.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace {

constexpr int kShotSteps = 3000;

LoadedWorld* HoleOne()
{
    static const std::unique_ptr<LoadedWorld> hole = [] {
        std::ifstream in(ZELVO_HOLE_WORLD, std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::optional<WorldFile> file = ReadWorldFile(bytes);
        return file ? BuildWorld(*file) : nullptr;
    }();
    return hole.get();
}

/// 3,000 steps of pitches over the platform that bounce and roll on towards the launcher, each struck again from the
/// same place as soon as the last has come to rest.
void HoleShot(benchmark::State& state)
{
    LoadedWorld* hole = HoleOne();
    if (!hole) {
        state.SkipWithError("no world of hole 1: " ZELVO_HOLE_WORLD);
        return;
    }
    CCourseCollision& world = hole->collision;
    const Vec3 start = world.GetGroundHeight(280, 1000, 300, false) + Vec3{0, CBallState::kRadius, 0};
    ShotLaunch shot = Launch(start, {60, 20, -8});
    shot.liftSpin = 0.5f;
    int64_t restarts = 0;
    for (auto _ : state) {
        world.PrepareShot(shot);
        for (int i = 0; i < kShotSteps; ++i) {
            if (hole->ball.motion == kBallAtRest) {
                world.PrepareShot(shot);
                ++restarts;
            }
            hole->ball.AppendSample();
            world.StepMovingObjects(CCourseCollision::kStep, true);
            world.UpdateBall(CCourseCollision::kStep);
        }
        world.FinishShot();
    }
    state.counters["restarts"] = double(restarts) / double(state.iterations());
}
BENCHMARK(HoleShot)->Unit(benchmark::kMillisecond);

} // namespace
