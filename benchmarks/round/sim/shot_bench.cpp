/*
 * Times the collision world's queries, grid building, ball steps and whole shots on generated
 * terrain, most of them against a smaller or simpler case of the same work. Rolling gives the
 * height for meshes, query points and launches alike, so they agree on where the ground is. The
 * big course and the mover courses are made once, ahead of the timed loops, and shared by later
 * runs.
 */
#include "benchmarks/support/targets.h"
#include "round/sim/sim_math.h"
#include "round/sim/sweep_geometry.h"
#include "support/common/allocation_counter.h"
#include "tests/support/round_sim/sim_course.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

const float kR = CBallState::kRadius;

float Rolling(float x, float z)
{
    return 3 * sim::Sin(x * 0.013f) * sim::Cos(z * 0.011f) + 0.5f * sim::Sin(x * 0.07f + z * 0.05f);
}

/// A rolling terrain of about `triangles` triangles over 4,000 x 4,000 units.
std::vector<CollisionMesh> Terrain(int64_t triangles)
{
    // Two triangles to a square: 20,000 gives exactly 100 squares a side, while 200,000 gives 316
    // and so 199,712 triangles.
    const int squares = int(std::sqrt(double(triangles) / 2));
    return {GridMesh(-2000, -2000, 2000, 2000, squares, squares, Rolling, kFairwayTexture)};
}

struct Query {
    Vec3 point;
    Vec3 motion;
};

// The seed is fixed, so each call yields the same sequence and a short list is the start of a
// longer one: the brute force's queries are the first hundred of the grid's.
std::vector<Query> Queries(size_t count)
{
    std::vector<Query> queries;
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    for (size_t i = 0; i < count; ++i) {
        const float x = -1900 + 3800 * next(), z = -1900 + 3800 * next();
        queries.push_back({{x, Rolling(x, z) + 0.5f + 3 * next(), z}, {6 * next() - 3, -4 * next(), 6 * next() - 3}});
    }
    return queries;
}

/// Every triangle tested, by the rules of the grid's queries.
struct BruteForce {
    const std::vector<HoleTriangle>& triangles;

    float Ground(const Vec3& p) const
    {
        float best = -100000.0f;
        for (const HoleTriangle& t : triangles) {
            if ((!t.doubleSided && t.normal.y < 0) || sim::Abs(t.normal.y) < 0.1f)
                continue;
            const auto& c = t.corners;
            // With the corners moved to the point's own height, this tests the plan view only. The
            // height then comes from the plane's equation: a normal of (0, 1, 0) with d = -5 gives
            // 5.
            if (!sim::PointInTriangle(p, {c[0].x, p.y, c[0].z}, {c[1].x, p.y, c[1].z}, {c[2].x, p.y, c[2].z}))
                continue;
            best = std::max(best, -(t.normal.x * p.x + t.normal.z * p.z + t.d) / t.normal.y);
        }
        return best;
    }

    // Returns the share of d that the ball travels before contact: 0.25 of a motion 4 long is 1
    // unit, and 1 means that nothing stopped it.
    float Sweep(const Vec3& p, const Vec3& d) const
    {
        float best = 1.0f;
        for (const HoleTriangle& t : triangles) {
            // This is the point of the ball that meets the plane first when it comes from the
            // normal's side. A plane met no sooner than the best contact so far is passed over
            // without the triangle tests.
            const Vec3 contact = p - t.normal * kR;
            const float f = sim::SegmentPlaneFraction(contact, d, t.normal, t.d, false);
            if (f >= best)
                continue;
            const Vec3 at = contact + d * f;
            if (sim::PointInTriangle(at, t.corners[0], t.corners[1], t.corners[2]))
                best = f;
            else
                best = std::min(best, sim::SweepSphereVsPoint(sim::ClosestPointOnTriangle(at, t.corners), p, d, kR));
        }
        return best;
    }
};

// Both query loops step by two and make one ground and one sweep query a step, so an iteration is
// 50 of each on either side of the ratio.
constexpr size_t kQueriesPerIteration = 100;

SimCourse& BigCourse()
{
    static const std::unique_ptr<SimCourse> course = [] {
        auto made = std::make_unique<SimCourse>();
        made->SetTerrain(Terrain(200'000));
        made->StartHole({0, 0, 0});
        return made;
    }();
    return *course;
}

void GridQueries(benchmark::State& state)
{
    SimCourse& course = BigCourse();
    CCourseCollision& world = *course.world;
    const std::vector<Query> queries = Queries(100'000);
    // The grid must give the brute force's answers.
    const BruteForce brute{world.TerrainTriangles()};
    // The answers are compared for exact equality, so a change to the float arithmetic on one side
    // alone can end the benchmark with an error.
    for (size_t i = 0; i < 200; ++i) {
        const Query& q = queries[i];
        if (world.GetGroundHeight(q.point.x, q.point.y, q.point.z, false).y != brute.Ground(q.point) ||
            world.SweepTerrain(q.point, q.motion, nullptr, true) != brute.Sweep(q.point, q.motion)) {
            state.SkipWithError("the grid and the brute force disagree");
            return;
        }
    }
    size_t next = 0;
    for (auto _ : state) {
        // The index runs on across iterations and comes round after 1,000 of them, so the queries
        // keep moving over the terrain instead of repeating a few places.
        for (size_t i = 0; i < kQueriesPerIteration; i += 2, next = (next + 2) % queries.size()) {
            const Query& q = queries[next];
            benchmark::DoNotOptimize(world.GetGroundHeight(q.point.x, q.point.y, q.point.z, false));
            benchmark::DoNotOptimize(world.SweepTerrain(q.point, q.motion, nullptr, true));
        }
    }
}
BENCHMARK(GridQueries);

void BruteForceQueries(benchmark::State& state)
{
    const BruteForce brute{BigCourse().world->TerrainTriangles()};
    const std::vector<Query> queries = Queries(kQueriesPerIteration);
    for (auto _ : state) {
        for (size_t i = 0; i < kQueriesPerIteration; i += 2) {
            benchmark::DoNotOptimize(brute.Ground(queries[i].point));
            benchmark::DoNotOptimize(brute.Sweep(queries[i].point, queries[i].motion));
        }
    }
}
// The count is fixed because one iteration goes through about 20 million triangles.
BENCHMARK(BruteForceQueries)->Iterations(3);
RATIO_TARGET("ground and sweep queries on 200,000 triangles against testing every one (1/500)", "GridQueries",
             "BruteForceQueries", 0.002);

void BuildGrid(benchmark::State& state)
{
    SimCourse course;
    CollisionObjectSource terrain;
    terrain.meshes = Terrain(state.range(0));
    terrain.box = {{-2000, -20, -2000}, {2000, 20, 2000}};
    for (auto _ : state)
        course.world->SetTerrain(terrain);
}
BENCHMARK(BuildGrid)->Arg(20'000)->Arg(200'000);
RATIO_TARGET("building the grid for 200,000 triangles against 20,000", "BuildGrid/200000", "BuildGrid/20000", 15);

ShotLaunch Drive()
{
    ShotLaunch launch = Launch({0, Rolling(0, -1800) + kR, -1800}, {3, 40, 110});
    launch.liftSpin = 1.5f;
    launch.backSpin = 0.5f;
    return launch;
}

/// Steps of a drive per iteration: with the course, or in a world without ground.
void StepDrive(benchmark::State& state, SimCourse& course)
{
    ShotWorld world = course.World();
    CCourseCollision& collision = world.collision;
    const ShotLaunch launch = Drive();
    constexpr int kSteps = 200;
    for (auto _ : state) {
        collision.PrepareShot(launch);
        for (int i = 0; i < kSteps && world.ball.motion != kBallAtRest; ++i) {
            world.ball.AppendSample();
            collision.StepMovingObjects(CCourseCollision::kStep, true);
            collision.UpdateBall(CCourseCollision::kStep);
        }
    }
}

void StepOnCourse(benchmark::State& state)
{
    StepDrive(state, BigCourse());
}
BENCHMARK(StepOnCourse);

void StepInAir(benchmark::State& state)
{
    SimCourse air;
    CollisionObjectSource nothing;
    // There are no meshes, and the box and the hole lie some 100,000 units below the launch, which
    // is the same one as on the course.
    nothing.box = {{-2000, -100000, -2000}, {2000, -99999, 2000}};
    air.world->SetTerrain(nothing);
    air.StartHole({0, -100000, 0});
    StepDrive(state, air);
}
BENCHMARK(StepInAir);
RATIO_TARGET("a step with the collision world against a step in empty air", "StepOnCourse", "StepInAir", 4);

/// A fairway with `movers` platforms and windmills along the drive.
SimCourse& MoverCourse(int64_t movers)
{
    // Keyed by the number of movers. A map keeps its entries in place, so references handed out
    // earlier stay valid when a course for another number is added.
    static std::map<int64_t, std::unique_ptr<SimCourse>> courses;
    std::unique_ptr<SimCourse>& made = courses[movers];
    if (made)
        return *made;
    made = std::make_unique<SimCourse>();
    SimCourse* course = made.get();
    course->SetTerrain(Terrain(20'000));
    course->world->ReserveMovingObjects(size_t(movers));
    for (int64_t i = 0; i < movers; ++i) {
        // Eight movers to a row, 6 apart, with 12 between rows: mover 10 stands at x = -12, z =
        // -1688. The drive starts at z = -1800 and heads towards them.
        const float x = float(i % 8) * 6 - 24, z = -1700 + float(i / 8) * 12;
        const float y = Rolling(x, z);
        CollisionObjectSource mover =
            SimCourse::Object({BoxMesh({{x - 1, y + 2, z - 1}, {x + 1, y + 3, z + 1}}, kPlatformTexture)},
                              i % 2 ? kObjectAnimated : kObjectRotator);
        mover.animationLength = 3.0f;
        course->AddObject(mover);
    }
    course->StartHole({0, 0, 0});
    return *course;
}

void ShotAmongMovers(benchmark::State& state)
{
    ShotWorld world = MoverCourse(state.range(0)).World();
    const ShotLaunch launch = Drive();
    for (auto _ : state)
        SimulateShot(world, launch);
    state.counters["samples"] = world.ball.sampleCount;
}
BENCHMARK(ShotAmongMovers)->Arg(8)->Arg(80);
RATIO_TARGET("a shot among 80 movers against 8", "ShotAmongMovers/80", "ShotAmongMovers/8", 15);

void ShotAllocations(benchmark::State& state)
{
    SimCourse& course = MoverCourse(16);
    ShotWorld world = course.World();
    // Dropped from high up, it falls at its drag's pace for most of 1,500 steps.
    const ShotLaunch lob = Launch({0, Rolling(0, -1800) + 11000, -1800}, {0, 0, 5});
    // One shot is run uncounted first, so that storage which grows once and is then kept does not
    // show up in the count.
    SimulateShot(world, lob);
    size_t allocated = 0;
    for (auto _ : state) {
        const AllocationCounter allocations;
        SimulateShot(world, lob);
        // Summed over all iterations and not averaged: a single allocation in any of them misses
        // the target of 0.
        allocated += allocations.Count();
    }
    state.counters["allocations"] = double(allocated);
    state.counters["samples"] = world.ball.sampleCount;
}
BENCHMARK(ShotAllocations);
COUNTER_TARGET("allocations in a shot of up to 1,500 steps", "ShotAllocations", "allocations", 0);

} // namespace
