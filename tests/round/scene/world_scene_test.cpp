#include "round/data/scene_camera.h"
#include "round/scene/world_scene.h"
#include "support/model/model_rig.h"

#include <gtest/gtest.h>

namespace {

struct EntryCase {
    int32_t type;
    const char* key;
    uint32_t flags;
};

TEST(WorldScene, AddsEachClassItsFlagsAndFindsTheFirstOfAKeyInDrawnOrder)
{
    CWorldScene scene;
    const EntryCase cases[] = {
        {SceneDrawClass::kRoundObject, "Ball", 0x7},       {SceneDrawClass::kStatic, "Tree", 0x2},
        {SceneDrawClass::kGroundOverlay, "grid", 0xB},     {SceneDrawClass::kCourseObject, "Mill", 0x6},
        {SceneDrawClass::kLateEffect, "trail", 0xB | 0x1}, {12, "odd", 0x0},
    };
    for (const EntryCase& c : cases)
        scene.AddModel(c.type, nullptr, nullptr, c.key, nullptr, c.type == SceneDrawClass::kStatic ? 0x2 : c.flags & 1);
    scene.AddModel(SceneDrawClass::kGroundOverlay, nullptr, nullptr, "ball");
    for (const EntryCase& c : cases) {
        if (c.type == SceneDrawClass::kRoundObject)
            continue;
        const SceneModelEntry* entry = scene.FindEntry(c.key);
        ASSERT_NE(entry, nullptr) << c.key;
        EXPECT_EQ(entry->flags, c.flags) << c.key;
    }
    EXPECT_EQ(scene.GetModelType("BALL"), SceneDrawClass::kGroundOverlay)
        << "the overlay comes before the ball once the list is sorted, whatever the case of the key";
    EXPECT_EQ(scene.GetModelType("nothing"), SceneDrawClass::kNotFound);
    EXPECT_EQ(scene.GetModelType(""), SceneDrawClass::kNotFound);

    scene.SetModelType("ball", SceneDrawClass::kLateEffect);
    EXPECT_EQ(scene.GetModelType("ball"), SceneDrawClass::kRoundObject) << "the ball is now the first of the key";
    scene.SetModelFlag("Tree", false);
    EXPECT_FALSE(scene.FindEntry("tree")->visible);
    scene.SetModelRange("Tree", 5.0f);
    EXPECT_EQ(scene.FindEntry("tree")->rangeValue, 5.0f);
}

TEST(WorldScene, RemovingTheCourseKeepsOnlyPersistentEntries)
{
    CWorldScene scene;
    scene.AddModel(SceneDrawClass::kTerrain, nullptr, nullptr, "terrain", nullptr, 3);
    scene.AddModel(SceneDrawClass::kStatic, nullptr, nullptr, "tree");
    scene.AddModel(SceneDrawClass::kRoundObject, nullptr, nullptr, "ball", nullptr, SceneModelFlag::kPersistent);
    scene.AddModel(SceneDrawClass::kLandingSpot, nullptr, nullptr, "spot", nullptr, SceneModelFlag::kPersistent);
    scene.RemoveCourseModels();
    ASSERT_EQ(scene.Entries().size(), 2u);
    EXPECT_NE(scene.FindEntry("ball"), nullptr);
    EXPECT_NE(scene.FindEntry("spot"), nullptr);
    EXPECT_EQ(scene.FindEntry("terrain"), nullptr);
}

TEST(WorldScene, IsTheCurrentSceneWhileItLives)
{
    EXPECT_EQ(CWorldScene::Find(), nullptr);
    {
        CWorldScene scene;
        EXPECT_EQ(CWorldScene::Find(), &scene);
    }
    EXPECT_EQ(CWorldScene::Find(), nullptr);
}

TEST(WorldScene, FadesAModelThatTheCameraComesInto)
{
    ModelRig<> rig;
    VModel* figure = rig.Load(FigureFiles().front());
    ASSERT_NE(figure, nullptr);
    figure->ComputeBounds(true);
    const BoundingBox box = figure->Bounds();
    CWorldScene scene;
    scene.AddModel(SceneDrawClass::kStatic, figure, nullptr, "figure", nullptr, SceneModelFlag::kNoImpostor);
    scene.AddModel(SceneDrawClass::kStatic, figure, nullptr, "solid", nullptr, SceneModelFlag::kNoNearFade);
    const SceneModelEntry& faded = *scene.FindEntry("figure");
    const SceneModelEntry& solid = *scene.FindEntry("solid");

    SceneCamera().translation = box.Center();
    EXPECT_EQ(scene.GetNearFadeAlpha(faded), 63) << "inside the box";
    EXPECT_EQ(scene.GetNearFadeAlpha(solid), 255);
    SceneCamera().translation = box.max + Vec3{100, 100, 100};
    EXPECT_EQ(scene.GetNearFadeAlpha(faded), 255) << "far outside";
    SceneCamera().translation = box.Center();
    EXPECT_STREQ(scene.ToggleNearFade(), "Transparent OFF");
    EXPECT_EQ(scene.GetNearFadeAlpha(faded), 255);
    EXPECT_STREQ(scene.ToggleNearFade(), "Transparent ON");
    SceneCamera() = {};
    ReleaseModel(Resources(), figure);
}

} // namespace
