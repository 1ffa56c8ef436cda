#include "benchmarks/support/targets.h"
#include "round/rules/shot_impact.h"
#include "round/sim/club_set.h"
#include "round/sim/sim_math.h"
#include "tests/support/round_sim/sim_course.h"

#include <cmath>
#include <memory>

namespace {

/// A rolling course of about 20,000 triangles, and a driver in hand.
struct LongCourse {
    LongCourse() : clubs(course.world.get())
    {
        const auto rolling = [](float x, float z) {
            return 3 * sim::Sin(x * 0.013f) * sim::Cos(z * 0.011f) + 0.5f * sim::Sin(x * 0.07f + z * 0.05f);
        };
        course.SetTerrain({GridMesh(-2000, -2000, 2000, 2000, 100, 100, rolling, kFairwayTexture)});
        course.StartHole({0, 0, 1500});
        clubs.SelectClub(0);
        clubs.powerRange = 12;
    }

    /// Struck high above the ground, it is still falling when the shot loop stops it at its 3,000th step.
    static ImpactFacts LongestFlight()
    {
        ImpactFacts facts;
        facts.start = {0, 100000, -1800};
        facts.gaugePower = 158;
        facts.gaugeImpact = facts.idealImpact = 145;
        facts.sideSpin = 0.3f;
        facts.powerStat = 20;
        return facts;
    }

    SimCourse course;
    CClubSet clubs;
};

LongCourse& Course()
{
    static const std::unique_ptr<LongCourse> course = std::make_unique<LongCourse>();
    return *course;
}

/// The impact as the rule enters it: the launch from the gauge, the loop, the resting place and the replay's start.
void ImpactEnter(benchmark::State& state)
{
    LongCourse& c = Course();
    ShotWorld world = c.course.World();
    const ImpactFacts facts = LongCourse::LongestFlight();
    const StanceTest stance = [](const Vec3&) -> uint8_t { return 3; };
    for (auto _ : state)
        benchmark::DoNotOptimize(RunImpact(world, c.clubs, nullptr, facts, stance));
    state.counters["samples"] = world.ball.sampleCount;
}
BENCHMARK(ImpactEnter);

/// The shot loop alone, on the same launch.
void ShotLoop(benchmark::State& state)
{
    LongCourse& c = Course();
    ShotWorld world = c.course.World();
    const ShotLaunch launch = ComputeImpactLaunch(LongCourse::LongestFlight(), c.clubs, world.collision).launch;
    for (auto _ : state)
        SimulateShot(world, launch);
    state.counters["samples"] = world.ball.sampleCount;
}
BENCHMARK(ShotLoop);
// One thread's work without waits on either side, which run the same flight to within a few thousand instructions:
// their processor times, which other programs on a busy machine do not lengthen as they do the clock's.
CPU_RATIO_TARGET("the impact's enter actions for a 3,000-step flight against the shot loop alone", "ImpactEnter",
                 "ShotLoop", 1.1);

} // namespace
