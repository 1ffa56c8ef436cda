// What a soft body step costs as the body grows.
#include "benchmarks/support/targets.h"
#include "engine/model/soft/soft_body.h"
#include "support/frames/frame_fixtures.h"

namespace {

// The side is rounded down: 1,000 gives 31 by 31, or 961 vertices, while 10,000 gives exactly 100
// by 100.
void StepSoftBody(benchmark::State& state)
{
    // A square grid of about so many vertices, in one mesh.
    const int side = static_cast<int>(std::sqrt(static_cast<double>(state.range(0))));
    auto mesh = std::make_unique<VMesh>();
    std::vector<Vec3> positions;
    std::vector<uint16_t> indices;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            positions.push_back({static_cast<float>(i), -static_cast<float>(j), 0});
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            // Indices have 16 bits, so a side above 256 would wrap round and join the wrong
            // vertices.
            const auto at = [&](int x, int y) { return static_cast<uint16_t>(y * side + x); };
            indices.insert(indices.end(),
                           {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    mesh->positions = SharedArray<Vec3>(std::span<const Vec3>(positions));
    mesh->indices = SharedArray<uint16_t>(std::span<const uint16_t>(indices));
    VFrame frame;
    frame.meshes.push_back(std::move(mesh));
    VSoftBody body;
    body.Build(frame);
    // Building stays outside the timing. The body is not reset between passes, so each step starts
    // from where the last one left it.
    for (auto _ : state) {
        body.Step(0.001f, {0, -1, 0});
        benchmark::DoNotOptimize(body.Positions().data());
    }
}

} // namespace

BENCHMARK(StepSoftBody)->Arg(1000)->Arg(10000);
// The larger body has about 10.4 times the vertices, so linear work stays below 15.
CPU_RATIO_TARGET("a soft body step of 10,000 vertices against 1,000", "StepSoftBody/10000", "StepSoftBody/1000", 15);
