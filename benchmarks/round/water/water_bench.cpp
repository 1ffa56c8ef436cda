// What the weather's glow sprites and rain cost a frame against a tenth as many, in GL draws and allocations, and what
// a tile file of ten times the triangles costs to lay over its terrain.
#include "benchmarks/support/targets.h"
#include "devkit/formats/course/detail_tile_writer.h"
#include "engine/core/common/aim_matrix.h"
#include "engine/core/devices/video_device.h"
#include "engine/model/frame/frame.h"
#include "engine/model/frame/mesh.h"
#include "round/course/detail_tiles.h"
#include "round/data/scene_camera.h"
#include "round/scene/weather.h"
#include "support/app/app_rig.h"
#include "support/common/allocation_counter.h"
#include "support/content/test_content.h"
#include "tests/support/round_sim/test_round.h"

#include <cmath>

namespace {

/// Looking along the ground, as from a tee.
void LookAhead(AppRig& app)
{
    const Matrix43 camera = VAimMatrix({0, 10, 0}, {100, 8, 0});
    SceneCamera() = camera;
    app.View().SetViewMatrix(camera);
    app.View().SetNearFar(1, 3000, true);
}

/// Steps and draws the element for each benchmark step; counts the GL draws of the last frame and the allocations of
/// the steady frames.
void RunFrames(benchmark::State& state, AppRig& app, CEnvElement& element)
{
    // Until the device's batches have grown to what a frame needs.
    for (int i = 0; i < 50; ++i) {
        element.Update(0.02f);
        element.Render();
        app.NextFrame();
    }
    size_t allocated = 0;
    for (auto _ : state) {
        const AllocationCounter allocations;
        element.Update(0.02f);
        element.Render();
        app.View().SetDeviceState(0);
        allocated += allocations.Count();
        app.NextFrame();
    }
    state.counters["allocations"] = static_cast<double>(allocated);
    state.counters["drawCalls"] = app.Video().GetFrameStats().drawCalls;
}

void DrawGlowSprites(benchmark::State& state)
{
    AppRig app({{"data/glow.tga", EncodeTga(SolidImage(128, 128, 0xFFFFFFFF))}}, RigVideo::Real,
               VVertexProcessing::Software);
    LookAhead(app);
    TestRound round; // whose wind the sprites drift in
    CAmbientSprites2 sprites(static_cast<int>(state.range(0)), "glow.tga", -1);
    sprites.TakeRound(round);
    sprites.fallFactor = 0.25f;
    RunFrames(state, app, sprites);
}
BENCHMARK(DrawGlowSprites)->Arg(409)->Arg(4096)->Unit(benchmark::kMillisecond);

void DrawRain(benchmark::State& state)
{
    AppRig app({}, RigVideo::Real, VVertexProcessing::Software);
    LookAhead(app);
    TestRound round; // whose wind the rain falls in
    CRain rain;
    rain.TakeRound(round);
    rain.OnWindChanged();
    RunFrames(state, app, rain);
}
BENCHMARK(DrawRain)->Unit(benchmark::kMillisecond);

RATIO_TARGET("4,096 glow sprites against 409", "DrawGlowSprites/4096", "DrawGlowSprites/409", 15);
COUNTER_TARGET("allocations in steady frames of 4,096 glow sprites", "DrawGlowSprites/4096", "allocations", 0);
COUNTER_TARGET("GL draws for 4,096 glow sprites and their shade", "DrawGlowSprites/4096", "drawCalls", 2);
COUNTER_TARGET("allocations in steady frames of rain", "DrawRain", "allocations", 0);
COUNTER_TARGET("GL draws for 500 streaks of rain and their shade", "DrawRain", "drawCalls", 2);

/// A square of side x side cells, two triangles each, and a tile over all of it that splits every triangle at its
/// middle: three tile triangles, and three cuts, for each.
struct TiledGround {
    explicit TiledGround(int side)
    {
        const int n = side + 1;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                positions.push_back({float(x) * 8, 0, float(z) * 8});
        for (int z = 0; z < side; ++z) {
            for (int x = 0; x < side; ++x) {
                const auto a = uint16_t(z * n + x), b = uint16_t(a + 1), c = uint16_t(a + n), d = uint16_t(c + 1);
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
        }
        DetailTileContent content;
        content.meshShapes = {{uint32_t(positions.size()), uint32_t(indices.size())}};
        content.coords = {{0, 0}};
        DetailTileSource tile{4, 4, Bytes(8, 0), {}};
        for (size_t t = 0; t * 3 < indices.size(); ++t) {
            const auto middle = uint16_t(content.points.size());
            const Vec3 centre =
                (positions[indices[t * 3]] + positions[indices[t * 3 + 1]] + positions[indices[t * 3 + 2]]) / 3.0f;
            content.points.push_back(centre);
            for (int k = 0; k < 3; ++k) {
                const auto from = uint16_t(0x8000 + indices[t * 3 + size_t(k)]);
                const auto to = uint16_t(0x8000 + indices[t * 3 + size_t(k + 1) % 3]);
                tile.triangles.push_back({0, uint16_t(t), {from, to, middle}, {0, 0, 0}});
            }
        }
        content.common.push_back(std::move(tile));
        file = EncodeDetailTiles(content);
    }

    std::unique_ptr<VMesh> Mesh() const
    {
        auto mesh = std::make_unique<VMesh>();
        mesh->positions = SharedArray<Vec3>(std::span<const Vec3>(positions));
        mesh->normals = SharedArray<Vec3>(positions.size(), Vec3{0, 1, 0});
        mesh->baseColours = SharedArray<uint32_t>(positions.size(), 0xFF808080);
        mesh->uv = SharedArray<VTexCoord>(positions.size());
        mesh->indices = SharedArray<uint16_t>(std::span<const uint16_t>(indices));
        return mesh;
    }

    std::vector<Vec3> positions;
    std::vector<uint16_t> indices;
    Bytes file;
};

void LoadDetailTiles(benchmark::State& state)
{
    // 10 times the triangles: a side of sqrt(10) times as many cells.
    const TiledGround ground(state.range(0) == 1 ? 12 : 38);
    size_t triangles = 0;
    for (auto _ : state) {
        std::unique_ptr<VMesh> mesh = ground.Mesh();
        VMesh* const meshes[] = {mesh.get()};
        VFrame owner;
        const DetailMeshShape shape{uint32_t(ground.positions.size()), uint32_t(ground.indices.size())};
        const auto file = ReadDetailTiles(ground.file, 0, std::span(&shape, 1), nullptr);
        if (!file || !ApplyDetailTiles(*file, meshes, owner, "ground", [](ByteSpan, const std::string&) { return 1; }))
            state.SkipWithError("the tiles do not fit");
        triangles = mesh->indices.size() / 3;
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(LoadDetailTiles)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
RATIO_TARGET("a tile file of 10x the triangles", "LoadDetailTiles/10", "LoadDetailTiles/1", 15);

} // namespace
