// What a frame of the sample course's first hole from the tee costs the world scene, against a bare OpenGL program
// that draws the same triangles, with the same textures and blend states, recorded from that frame's draw calls.
#include "benchmarks/support/gl_replay/gl_replay.h"
#include "benchmarks/support/targets.h"
#include "engine/core/common/aim_matrix.h"
#include "round/data/scene_camera.h"
#include "support/round_scene/hole_scene.h"

#include <epoxy/gl.h>

#include <array>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

namespace {

/// The hole from the tee, on static buffers.
class HoleScene : public MeadowHoleScene {
public:
    HoleScene() : MeadowHoleScene(VVertexProcessing::Hardware)
    {
        if (!installed || !loaded || !caster || !scene->StaticBuffers())
            throw std::runtime_error("hole 1 did not load on static buffers");
        const Matrix43 camera = VAimMatrix(Ground(kTee.x, kTee.z) + Vec3{-30, 24, 0}, Ground(kPin.x, kPin.z));
        SceneCamera() = camera;
        View().SetViewMatrix(camera);
        View().SetNearFar(2, 3000, true);
    }
    ~HoleScene() { SceneCamera() = {}; }

    void Frame()
    {
        NextFrame(0xFF000000);
        scene->Update(0.02f);
        scene->Render(View());
        View().SetDeviceState(0);
        glFinish();
    }
};

/// One hole, and the frame recorded from it, for both benchmarks of a run.
struct HoleAndRecording {
    HoleScene hole;
    RecordedFrame frame = RecordFrame([this] { hole.Frame(); });
};

HoleAndRecording& Shared()
{
    static HoleAndRecording shared;
    return shared;
}

void DrawHoleFromTee(benchmark::State& state)
{
    HoleAndRecording& shared = Shared();
    for (auto _ : state)
        shared.hole.Frame();
    SetFrameCounters(state, shared.frame);
    if (const char* folder = std::getenv("HOLE_BENCH_PICTURES"))
        shared.hole.SavePng(std::string(folder) + "/scene.png");
}
BENCHMARK(DrawHoleFromTee)->Unit(benchmark::kMillisecond);

void DrawRecordedTriangles(benchmark::State& state)
{
    HoleAndRecording& shared = Shared();
    DrawBareFrames(state, shared.frame);
    if (const char* folder = std::getenv("HOLE_BENCH_PICTURES"))
        shared.hole.SavePng(std::string(folder) + "/bare.png");
}
BENCHMARK(DrawRecordedTriangles)->Unit(benchmark::kMillisecond);

RATIO_TARGET("a frame of hole 1 from the tee against bare OpenGL drawing its triangles", "DrawHoleFromTee",
             "DrawRecordedTriangles", 1.5);

} // namespace
