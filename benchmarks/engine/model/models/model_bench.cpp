// Loading must grow in step with a mesh, and a steady frame must neither allocate nor depend on where in the tree a
// named frame lies.
#include "benchmarks/support/targets.h"
#include "engine/model/shared_models.h"
#include "support/common/allocation_counter.h"
#include "support/model/model_rig.h"

namespace {

void LoadMesh(benchmark::State& state)
{
    ModelSource source = BareFigure();
    source.textures = {{"red.tga"}};
    // Only whole rings are made, so the vertex count is rounded down to a multiple of kTubeSides.
    const int rings = static_cast<int>(state.range(0)) / kTubeSides;
    AddTube(source.mesh, {{0, 0, 0}, {0, static_cast<float>(rings) / 10, 0}, 1, kRootBone, kSpineBone, 0, rings});
    MoveIntoBoneSpaces(source, ModelKind::Whole);

    ModelRig rig;
    rig.content.Mount({ModelFileOf("tube.pet", source)});
    for (auto _ : state) {
        VModel* model = LoadModel(Resources(), "tube.pet");
        if (!model)
            return state.SkipWithError("the model did not load");
        // Every load is paired with a release inside the timed loop, so the release counts in the
        // figure too.
        ReleaseModel(Resources(), model, true);
    }
}
BENCHMARK(LoadMesh)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
RATIO_TARGET("loading a mesh of 30,000 vertices against 3,000", "LoadMesh/30000", "LoadMesh/3000", 15.0);

void SteadyFrame(benchmark::State& state)
{
    ModelRig rig;
    const VModel& animations = *LoadModel(Resources(), "figure.apet");
    VModel& body = *LoadModel(Resources(), "figure.pet");
    body.AttachPartModel(*LoadModel(Resources(), "sleeve.mpet"));

    constexpr int kFramesOfWalkAndBlend = 60;
    // Shared by the warm-up and the timed frames, so the walk goes on where the warm-up left it.
    // Frame 59 is the last of a cycle and frame 60 starts again at time 0.
    int frame = 0;
    const auto step = [&] {
        const float time = static_cast<float>(frame++ % kFramesOfWalkAndBlend) / kAnimationFramesPerSecond;
        body.SetPose(animations.EvaluateMotion("walk", time));
        body.UpdateTransforms(&rig.view);
        body.ApplyLight(kTestLight);
        body.RenderFrames(rig.view, false);
    };
    // One whole cycle runs untimed, so that what is allocated on first use does not count against
    // a steady frame.
    while (frame < kFramesOfWalkAndBlend)
        step();

    size_t allocations = 0;
    for (auto _ : state) {
        // Made anew around the step alone, which keeps the benchmark's own allocations out of the
        // sum. The sum is not divided by the number of frames, so a single allocation in any timed
        // frame misses the target of 0.
        const AllocationCounter counter;
        step();
        allocations += counter.Count();
    }
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(SteadyFrame);
COUNTER_TARGET("allocations in the steady frames of an animated figure", "SteadyFrame", "allocations", 0);

/// Evaluates a motion that drives the last of so many bones.
void DriveNamedFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ModelSource source = {.bones = {{"root"}}};
    // Each bone hangs from the one before it. A count of 10 gives the root and link0 to link8, so
    // the keyed bone has index 9, at the far end of the chain.
    for (int parent = 0; parent + 1 < count; ++parent)
        source.bones.push_back({"link" + std::to_string(parent), parent});
    source.keys = {{.bone = count - 1, .positions = {{0, {}}, {1, {1, 0, 0}}}}};
    source.motions = {{.name = "wag", .endFrame = 30, .targetFrame = source.bones.back().name}};

    ModelRig rig;
    const VModel& model = *rig.Load(ModelFileOf("chain.apet", source));
    for (auto _ : state)
        benchmark::DoNotOptimize(&model.EvaluateMotion("wag", 0.5f));
}
BENCHMARK(DriveNamedFrame)->Arg(10)->Arg(1000);
// The tree grows a hundredfold, so a search along the chain for each evaluation would go far past
// 2.
RATIO_TARGET("driving a named frame among 1,000 against 10", "DriveNamedFrame/1000", "DriveNamedFrame/10", 2.0);

} // namespace
