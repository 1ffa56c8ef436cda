/*
 * Drives CWorldScene through its list of keyed entries, the fading of models near the camera, the
 * pictures that replace far ones, and the fog read from a course file. Entries are added with a
 * class, a model or drawable, a key and flags; the scene keeps them in drawing order, and a lookup
 * by key gives the first match. Tests that draw must aim both the shared SceneCamera and the view
 * before Render, and they reset the camera at the end because it outlives them. Models belong to
 * the tests, which release them.
 */
#include "engine/core/common/aim_matrix.h"
#include "engine/core/render/texture_view.h"
#include "engine/core/render/world_drawable.h"
#include "gamedata/tables/golf_data.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/scene/world_scene.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/model/model_rig.h"

#include <gtest/gtest.h>

namespace {

// One entry to add; flags holds what the entry must end up with, not what is passed to AddModel.
struct EntryCase {
    int32_t type;
    const char* key;
    uint32_t flags;
};

TEST(WorldScene, AddsEachClassItsFlagsAndFindsTheFirstOfAKeyInDrawnOrder)
{
    CWorldScene scene{nullptr, AppServices{}};
    const EntryCase cases[] = {
        {SceneDrawClass::kRoundObject, "Ball", 0x7},       {SceneDrawClass::kStatic, "Tree", 0x2},
        {SceneDrawClass::kGroundOverlay, "grid", 0xB},     {SceneDrawClass::kCourseObject, "Mill", 0x6},
        {SceneDrawClass::kLateEffect, "trail", 0xB | 0x1}, {12, "odd", 0x0},
    };
    // The tree passes 0x2 and the others only bit 0 of the expected flags, so the rest has to come
    // from the class. The mill passes 0 and must end with 0x6, the grid passes 1 and must end with
    // 0xB, and class 12 adds nothing.
    for (const EntryCase& c : cases)
        scene.AddModel(c.type, nullptr, nullptr, c.key, nullptr, c.type == SceneDrawClass::kStatic ? 0x2 : c.flags & 1);
    // A second entry under the ball's key, added last but of a class that is drawn earlier. It
    // shows that lookups follow the sorted order and not the order of adding.
    scene.AddModel(SceneDrawClass::kGroundOverlay, nullptr, nullptr, "ball");
    for (const EntryCase& c : cases) {
        // Looking up the ball's key would give the overlay added above, whose flags are not the
        // ones in this row.
        if (c.type == SceneDrawClass::kRoundObject)
            continue;
        const SceneModelEntry* entry = scene.FindEntry(c.key);
        ASSERT_NE(entry, nullptr) << c.key;
        EXPECT_EQ(entry->flags, c.flags) << c.key;
    }
    EXPECT_EQ(scene.GetModelType("BALL"), SceneDrawClass::kGroundOverlay)
        << "the overlay comes before the ball once the list is sorted, whatever the case of the key";
    EXPECT_EQ(scene.GetModelType("nothing"), SceneDrawClass::kNotFound);
    // An empty key finds nothing, just like an unknown one.
    EXPECT_EQ(scene.GetModelType(""), SceneDrawClass::kNotFound);

    // Only the first match is changed: the overlay becomes a late effect and moves behind the
    // ball, which a second lookup then finds.
    scene.SetModelType("ball", SceneDrawClass::kLateEffect);
    EXPECT_EQ(scene.GetModelType("ball"), SceneDrawClass::kRoundObject) << "the ball is now the first of the key";
    scene.SetModelFlag("Tree", false);
    EXPECT_FALSE(scene.FindEntry("tree")->visible);
    scene.SetModelRange("Tree", 5.0f);
    EXPECT_EQ(scene.FindEntry("tree")->rangeValue, 5.0f);
}

TEST(WorldScene, RemovingADrawableDropsEveryEntryOfItAndNoOther)
{
    struct Drawable final : IWorldDrawable {
        void Draw() override {}
    } going, staying;
    CWorldScene scene{nullptr, AppServices{}};
    // The same drawable stands under two keys and in two classes, so removal has to go by its
    // address and search the whole list.
    scene.AddModel(SceneDrawClass::kRoundObject, nullptr, &going, "deer", nullptr, SceneModelFlag::kPersistent);
    scene.AddModel(SceneDrawClass::kLateEffect, nullptr, &going, "deer trail");
    scene.AddModel(SceneDrawClass::kRoundObject, nullptr, &staying, "duck");
    scene.AddModel(SceneDrawClass::kStatic, nullptr, nullptr, "tree");
    scene.RemoveDrawable(&going);
    // The tree has no drawable either, so a null argument must match nothing; a plain comparison
    // of pointers would remove the tree.
    scene.RemoveDrawable(nullptr);
    ASSERT_EQ(scene.Entries().size(), 2u);
    EXPECT_EQ(scene.FindEntry("deer"), nullptr) << "a persistent entry goes too";
    EXPECT_NE(scene.FindEntry("duck"), nullptr);
    EXPECT_NE(scene.FindEntry("tree"), nullptr);
}

TEST(WorldScene, RemovingTheCourseKeepsOnlyPersistentEntries)
{
    CWorldScene scene{nullptr, AppServices{}};
    // The terrain goes although it has flags set: only kPersistent keeps an entry when the course
    // is removed.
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

// Of reads the document's slot at each call, so the answer goes from null to the scene and back to
// null as the slot is filled and reset.
TEST(WorldScene, ARoundsSceneIsTheOneItsDocumentHolds)
{
    EXPECT_EQ(CWorldScene::Of(nullptr), nullptr) << "no round, no scene";
    RoundDocument round;
    const CWorldScene other{nullptr, AppServices{}};
    EXPECT_EQ(CWorldScene::Of(&round), nullptr) << "a scene outside the round's document is nobody's";
    round.worldScene = MakeSlot<CWorldScene>(&round, AppServices{});
    EXPECT_EQ(CWorldScene::Of(&round), round.worldScene.get());
    round.worldScene.reset();
    EXPECT_EQ(CWorldScene::Of(&round), nullptr);
}

TEST(WorldScene, FadesAModelThatTheCameraComesInto)
{
    ModelRig<> rig;
    VModel* figure = rig.Load(FigureFiles().front());
    ASSERT_NE(figure, nullptr);
    figure->ComputeBounds(true);
    const BoundingBox box = figure->Bounds();
    CWorldScene scene{nullptr, AppServices{}};
    // Both entries share one figure and so one box, which leaves their flags as the only reason
    // for different alphas.
    scene.AddModel(SceneDrawClass::kStatic, figure, nullptr, "figure", nullptr, SceneModelFlag::kNoImpostor);
    scene.AddModel(SceneDrawClass::kStatic, figure, nullptr, "solid", nullptr, SceneModelFlag::kNoNearFade);
    // The references are taken after the last AddModel, since adding may sort or move the entries.
    const SceneModelEntry& faded = *scene.FindEntry("figure");
    const SceneModelEntry& solid = *scene.FindEntry("solid");

    SceneCamera().translation = box.Center();
    // Inside its box a model keeps 63 of 255, about a quarter, so that the view through it stays
    // open.
    EXPECT_EQ(scene.GetNearFadeAlpha(faded), 63) << "inside the box";
    EXPECT_EQ(scene.GetNearFadeAlpha(solid), 255);
    SceneCamera().translation = box.max + Vec3{100, 100, 100};
    EXPECT_EQ(scene.GetNearFadeAlpha(faded), 255) << "far outside";
    SceneCamera().translation = box.Center();
    // The camera is back inside the box, where only the switch can account for an alpha of 255.
    // The second toggle leaves the fade as it was found.
    EXPECT_STREQ(scene.ToggleNearFade(), "Transparent OFF");
    EXPECT_EQ(scene.GetNearFadeAlpha(faded), 255);
    EXPECT_STREQ(scene.ToggleNearFade(), "Transparent ON");
    // The camera is shared by the whole program, so a position left here would reach the tests
    // that follow.
    SceneCamera() = {};
    ReleaseModel(Resources(), figure);
}

} // namespace

namespace {

/// A figure far along x from the camera, in a scene whose impostors the option allows.
struct FarFigure {
    FarFigure()
    {
        // The option is set before the scene is made, because the scene takes up impostors from it
        // without a call to SetImpostors.
        app.Options().GetValues().lod = true;
        app.Content().Mount(FigureFiles());
        figure = LoadModel(Resources(), "figure.pet");
        figure->ComputeBounds(true);
        scene.emplace(nullptr, app.TaskServices());
        scene->AddModel(SceneDrawClass::kStatic, figure, nullptr, "far", nullptr, 0);
        scene->AddModel(SceneDrawClass::kStatic, figure, nullptr, "plain", nullptr, SceneModelFlag::kNoImpostor);
    }
    ~FarFigure()
    {
        // The scene goes first, while the figure its entries point to still exists. It is held in
        // an optional so that it can be ended here, ahead of the other members.
        scene.reset();
        ReleaseModel(Resources(), figure);
        SceneCamera() = {};
    }
    /// Draws one frame from `distance` away, with only the entry of the key shown.
    void DrawFrom(float distance, std::string_view key)
    {
        // Both entries draw the same figure, so one is hidden to let the frame's alpha and model
        // count speak for the other alone.
        scene->SetModelFlag("far", key == "far");
        scene->SetModelFlag("plain", key == "plain");
        const Vec3 centre = figure->Sphere().center;
        // The camera stands `distance` before the centre of the bounding sphere and looks along x,
        // so the cases measure to that centre and not to the model's surface.
        const Matrix43 camera = VAimMatrix(centre - Vec3{distance, 0, 0}, centre);
        SceneCamera() = camera;
        app.View().SetViewMatrix(camera);
        // The far plane lies well beyond the longest distance used, 2000, so a model that is not
        // drawn has been replaced and not clipped.
        app.View().SetNearFar(1, 5000);
        app.View().BeginFrame(0, FrameStart::kAll);
        scene->Render(app.View());
    }

    AppRig app{{}, RigVideo::DrawsNothing};
    VModel* figure = nullptr;
    std::optional<CWorldScene> scene;
};

TEST(Impostors, FadeAModelIntoItsPictureBetween800And960Units)
{
    FarFigure far;
    ASSERT_TRUE(far.scene->ImpostorsEnabled());
    ASSERT_NE(far.scene->FindEntry("far")->textureView, nullptr);
    EXPECT_EQ(far.scene->FindEntry("plain")->textureView, nullptr);

    // Alpha falls in a line over 160 units and is cut to a whole number: at 800.5 it is 255 *
    // 159.5 / 160 = 254.2, so 254, and at 880 it is 127.5, so 127. From 960 on the model itself is
    // no longer drawn and drops out of the count.
    const struct {
        float distance;
        int alpha, models;
    } cases[] = {{800.0f, 255, 1}, {800.5f, 254, 1}, {880.0f, 127, 1}, {960.0f, 0, 0}, {2000.0f, 0, 0}};
    for (const auto& c : cases) {
        far.DrawFrom(c.distance, "far");
        EXPECT_EQ(far.figure->GetFrameAlpha(), c.alpha) << c.distance;
        EXPECT_EQ(far.scene->FrameStats().models, c.models) << c.distance;
    }
    far.DrawFrom(2000.0f, "plain");
    EXPECT_EQ(far.figure->GetFrameAlpha(), 255) << "without a picture a far model is drawn whole";
    EXPECT_EQ(far.scene->FrameStats().models, 1);
}

TEST(Impostors, FollowTheOptionAndSpareEntriesThatRefuseThem)
{
    FarFigure far;
    // Switching acts on entries already in the list: their pictures go and come back without the
    // models being added again.
    far.scene->SetImpostors(false, true);
    EXPECT_EQ(far.scene->FindEntry("far")->textureView, nullptr);
    far.scene->SetImpostors(true, true);
    EXPECT_NE(far.scene->FindEntry("far")->textureView, nullptr);
    EXPECT_EQ(far.scene->FindEntry("plain")->textureView, nullptr);

    far.scene->SetModel("far", nullptr);
    EXPECT_EQ(far.scene->FindEntry("far")->textureView, nullptr) << "no picture of a model that has gone";
    // A frame with the entry shown but without a model has to pass. The distance still comes from
    // the figure, which the rig keeps.
    far.DrawFrom(2000.0f, "far");
    far.scene->SetModel("far", far.figure);
    EXPECT_NE(far.scene->FindEntry("far")->textureView, nullptr);

    // The option outranks the argument: asking for impostors with it off removes the pictures that
    // exist.
    far.app.Options().GetValues().lod = false;
    far.scene->SetImpostors(true, true);
    EXPECT_FALSE(far.scene->ImpostorsEnabled()) << "the option forbids them";
    EXPECT_EQ(far.scene->FindEntry("far")->textureView, nullptr);
}

} // namespace

namespace {

TEST(WorldSceneFog, ReadsTheCoursesFogFileAndFallsBackOnWhiteFrom100To400Yards)
{
    // Colour and range fall back separately: a reversed or absent range keeps the colour that was
    // read. An unreadable colour line gives up the range too, even though 1 2 would be valid. In
    // the first row 200, 100 and 50 are C8, 64 and 32 in hex; in the second 456 is 0x1C8, of which
    // C8 is kept.
    const struct {
        const char* file; ///< Null for none.
        uint32_t colour;
        float start, end;
    } cases[] = {
        {"200 100 50\n10 90\n", 0xC86432, 10, 90},
        {"456 1 2\n5 50\n", 0xC80102, 5, 50}, // each channel is its low byte
        {nullptr, 0xFFFFFF, 100, 400},
        {"red green blue\n1 2\n", 0xFFFFFF, 100, 400},
        {"1 2 3\n90 10\n", 0x010203, 100, 400}, // a reversed range
        {"1 2 3\n", 0x010203, 100, 400},
    };
    GameDataRig data;
    CourseData course;
    // The stem makes up the name of the fog file, data/fogged_fog.txt, under which each case is
    // mounted.
    course.fileStem = "fogged";
    data.game.round.courseData = &course;
    RoundDocument round;
    round.TakeGame(data.game);
    for (const auto& c : cases) {
        // Each case has its own rig, so a file mounted for an earlier row cannot answer for the
        // row without one.
        ModelRig<> rig;
        if (c.file)
            rig.content.Mount({{"data/fogged_fog.txt", ToBytes(c.file)}});
        CWorldScene scene(&round, AppServices{});
        scene.LoadFog(true);
        EXPECT_EQ(scene.FogColour(), c.colour) << (c.file ? c.file : "none");
        EXPECT_EQ(scene.FogStart(), c.start) << (c.file ? c.file : "none");
        EXPECT_EQ(scene.FogEnd(), c.end) << (c.file ? c.file : "none");
        // Fog is on in the fallback rows as well: a course without a usable file still has fog.
        EXPECT_TRUE(scene.FogEnabled());
    }
}

} // namespace

namespace {

/// Some 2,400 triangles, more than a cross-fading group may hold.
NamedBytes HeavyFigure()
{
    ModelSource figure = BareFigure();
    figure.textures = {{"red.tga"}};
    // Three tubes side by side add up to the weight. They are placed in the model's own space, so
    // the move into bone spaces has to wait until the last one is in the mesh.
    for (const float x : {0.0f, 1.0f, 2.0f})
        AddTube(figure.mesh, {{x, 0, 0}, {x, 3.5f, 0}, 0.4f, kRootBone, kSpineBone, 0, 40});
    MoveIntoBoneSpaces(figure, ModelKind::Whole);
    return ModelFileOf("data/heavy.pet", figure);
}

TEST(Impostors, CrossFadeModelsTooHeavyToGroupOneByOne)
{
    AppRig app{{HeavyFigure(), FigureFiles()[4]}, RigVideo::DrawsNothing};
    app.Options().GetValues().lod = true;
    // Declared outside the inner block, so that the scene is gone before the models its entries
    // point to are released.
    std::vector<VModel*> models;
    {
        CWorldScene scene{nullptr, app.TaskServices()};
        for (int i = 0; i < 3; ++i) {
            VModel* model = LoadModel(Resources(), "heavy.pet");
            // The models stand at z -200, 0 and 200. The middle one is 880 from the camera and the
            // outer ones about 902, so all three lie between 800 and 960, where model and picture
            // are both drawn.
            model->SetWorldMatrix(nullptr, Matrix43::Translation({880, 0, float(i) * 200 - 200}));
            model->ComputeBounds(true);
            // Keeps the test meaningful: a lighter figure could be grouped, and the path for
            // single models would go untried.
            ASSERT_GE(ModelPolygons(*model), 1024);
            models.push_back(model);
            // The three entries share one key on purpose; a key need not be unique, and each entry
            // is drawn.
            scene.AddModel(SceneDrawClass::kStatic, model, nullptr, "heavy", nullptr, 0);
        }
        const Matrix43 camera = VAimMatrix({0, 1, 0}, {880, 1, 0});
        SceneCamera() = camera;
        app.View().SetViewMatrix(camera);
        app.View().SetNearFar(1, 5000);
        app.View().BeginFrame(0, FrameStart::kAll);
        scene.Render(app.View());
        // A fading model still counts as drawn, so the count stays at 3 while each alpha is below
        // 255.
        EXPECT_EQ(scene.FrameStats().models, 3);
        for (const VModel* model : models)
            EXPECT_LT(model->GetFrameAlpha(), 255);
    }
    for (VModel* model : models)
        ReleaseModel(Resources(), model);
    SceneCamera() = {};
}

} // namespace
