// What a sphere sweep costs among many hulls, with the tree and over the plain list.
#include "benchmarks/support/targets.h"
#include "engine/model/collision/hull_tree.h"

namespace {

// Gives each cube a volume of 8,000 on average, whatever the count: the side is 200 for 1,000
// cubes and about 431 for 10,000.
float Side(int64_t count)
{
    return 20 * std::cbrt(static_cast<float>(count));
}

/// Cubes scattered through a space that grows with their number, so that a sweep meets about as many of them.
void FillTree(VHullTree& tree, int count)
{
    // A fixed seed, so the tree and the plain list are filled with the same cubes.
    uint32_t seed = 7;
    const auto next = [&] {
        seed = seed * 1664525 + 1013904223;
        // The upper 24 bits fit a float exactly, which gives a number from 0 up to but not
        // including 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    const float side = Side(count);
    for (int i = 0; i < count; ++i) {
        const Vec3 centre = {next() * side, next() * side, next() * side};
        const float half = 1 + next() * 3;
        const BoundingBox box = {centre - Vec3{half, half, half}, centre + Vec3{half, half, half}};
        std::vector<Vec3> points;
        // Each bit of `k` picks the far side on one axis: 5 is max x, min y, max z.
        const auto corner = [&](int k) {
            return Vec3{k & 1 ? box.max.x : box.min.x, k & 2 ? box.max.y : box.min.y, k & 4 ? box.max.z : box.min.z};
        };
        static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        // Two triangles a face, so a cube is handed over as 36 points.
        for (const auto& face : kFaces)
            points.insert(points.end(), {corner(face[0]), corner(face[1]), corner(face[2]), corner(face[0]),
                                         corner(face[2]), corner(face[3])});
        tree.AddHull(points);
    }
}

void Sweep(benchmark::State& state, bool built)
{
    VHullTree tree;
    FillTree(tree, static_cast<int>(state.range(0)));
    // Left out for the plain list, which is the only difference between the two runs.
    if (built)
        tree.Build();
    const float side = Side(state.range(0));
    int i = 0;
    for (auto _ : state) {
        // Walks through 97 starting points across the space, so that the time does not hang on one
        // spot.
        const float at = static_cast<float>(i++ % 97) / 97 * side;
        benchmark::DoNotOptimize(tree.SweepSphere({at, side - at, at * 0.5f}, {30, 10, 20}, 1));
    }
}

void SweepTree(benchmark::State& state)
{
    Sweep(state, true);
}

void SweepList(benchmark::State& state)
{
    Sweep(state, false);
}

} // namespace

BENCHMARK(SweepTree)->Arg(1000)->Arg(10000);
BENCHMARK(SweepList)->Arg(10000);
CPU_RATIO_TARGET("a sphere sweep among 10,000 hulls against 1,000", "SweepTree/10000", "SweepTree/1000", 3);
CPU_RATIO_TARGET("a sphere sweep among 10,000 hulls against the plain list", "SweepTree/10000", "SweepList/10000", 0.2);
