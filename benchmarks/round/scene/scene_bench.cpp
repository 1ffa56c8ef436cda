// What the world scene's impostors save on distant objects, and what ten times the objects over ten times the area
// cost a frame that sees as much as before, and their loading.
#include "benchmarks/support/targets.h"
#include "engine/core/common/aim_matrix.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "round/data/scene_camera.h"
#include "round/scene/world_scene.h"
#include "support/app/app_rig.h"
#include "support/model/test_figure.h"

#include <epoxy/gl.h>

#include <cmath>

namespace {

constexpr int kDistantObjects = 300;
constexpr int kPlacedObjects = 120;
constexpr float kSpacing = 40.0f;

/// A tree of some 2,400 triangles.
NamedBytes TreeFile()
{
    ModelSource tree = BareFigure();
    tree.textures = {{"red.tga"}};
    AddTube(tree.mesh, {{0, 0, 0}, {0, 3.5f, 0}, 0.9f, kRootBone, kSpineBone, 0, 40});
    AddTube(tree.mesh, {{0.5f, 3, 0}, {3, 3, 0}, 0.5f, kSpineBone, kArmBone, 0, 40});
    AddTube(tree.mesh, {{3, 3, 0}, {3.8f, 3.5f, 0}, 0.5f, kHandBone, kHandBone, 0, 40});
    MoveIntoBoneSpaces(tree, ModelKind::Whole);
    return ModelFileOf("data/tree.pet", tree);
}

/// A scene of static trees, drawn on the software path (the buffered one draws them as one group).
struct Forest {
    explicit Forest(bool impostors) : app({TreeFile(), FigureFiles()[4]}, RigVideo::Real, VVertexProcessing::Software)
    {
        app.Options().GetValues().lod = impostors;
        scene.emplace(nullptr, app.TaskServices());
        Look({0, 10, 0}, {100, 10, 0});
    }
    void Look(const Vec3& eye, const Vec3& target)
    {
        const Matrix43 camera = VAimMatrix(eye, target);
        SceneCamera() = camera;
        app.View().SetViewMatrix(camera);
        app.View().SetNearFar(1, 8000, true);
    }
    ~Forest()
    {
        scene.reset();
        for (VModel* model : models)
            ReleaseModel(Resources(), model);
        SceneCamera() = {};
    }

    void Plant(const Vec3& where)
    {
        VModel* model = LoadModel(Resources(), "tree.pet");
        model->SetWorldMatrix(nullptr, Matrix43::Translation(where).Compose(4.0f));
        model->UpdateTransforms(nullptr);
        model->ComputeBounds(true);
        models.push_back(model);
        scene->AddModel(SceneDrawClass::kStatic, model, nullptr, "tree", &model->WorldMatrix(), 0);
    }

    /// `count` trees on a square grid round the origin, as dense as ever.
    void PlantGrid(int count)
    {
        const int side = static_cast<int>(std::ceil(std::sqrt(float(count))));
        for (int i = 0; i < count; ++i)
            Plant({(float(i % side) - side / 2.0f) * kSpacing, 0, (float(i / side) - side / 2.0f) * kSpacing});
    }

    void Frame()
    {
        app.NextFrame();
        scene->Render(app.View());
        app.View().SetDeviceState(0);
        glFinish();
    }

    AppRig app;
    std::optional<CWorldScene> scene;
    std::vector<VModel*> models;
};

void DrawDistantObjects(benchmark::State& state)
{
    Forest forest(state.range(0) != 0);
    // Far beyond the fade, spread across the view.
    for (int i = 0; i < kDistantObjects; ++i)
        forest.Plant({1200 + float(i % 15) * 60, 0, (float(i / 15) - 10) * 60});
    forest.Frame();
    for (auto _ : state)
        forest.Frame();
    state.counters["models"] = forest.scene->FrameStats().models;
}
BENCHMARK(DrawDistantObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void DrawPlacedObjects(benchmark::State& state)
{
    Forest forest(true);
    forest.PlantGrid(kPlacedObjects * static_cast<int>(state.range(0)));
    // Looking down on the middle of the usual grid, which reaches out of sight in each case.
    forest.Look({0, 120, -1}, {0, 0, 0});
    forest.Frame();
    for (auto _ : state)
        forest.Frame();
    state.counters["models"] = forest.scene->FrameStats().models;
}
BENCHMARK(DrawPlacedObjects)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void LoadPlacedObjects(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Forest forest(true);
        forest.PlantGrid(kPlacedObjects * scale);
        benchmark::DoNotOptimize(forest.scene->Entries().size());
    }
}
BENCHMARK(LoadPlacedObjects)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

RATIO_TARGET("300 distant objects: impostors on against off", "DrawDistantObjects/1", "DrawDistantObjects/0", 0.5);
RATIO_TARGET("a frame of 10x the objects over 10x the area, same view", "DrawPlacedObjects/10", "DrawPlacedObjects/1",
             1.5);
RATIO_TARGET("loading 10x the objects", "LoadPlacedObjects/10", "LoadPlacedObjects/1", 15);

} // namespace
