#include "round/course/course_data.h"

#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "support/model/model_rig.h"
#include "tests/round/course/hole_file_sketch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// A flat square of two triangles, six corners: as many as the sketch's hole file colours.
NamedBytes LandFile(std::string_view name)
{
    ModelSource land;
    land.textures = {{"red.tga", true}};
    land.bones = {{"land"}};
    const auto corner = [&](Vec3 position) {
        land.mesh.vertices.push_back({position, {{0}}});
        return ModelCorner{static_cast<uint32_t>(land.mesh.vertices.size() - 1), {0, 1, 0}, {0, 0}};
    };
    land.mesh.faces.push_back({{corner({-100, 0, -100}), corner({-100, 0, 100}), corner({100, 0, -100})}, 0});
    land.mesh.faces.push_back({{corner({100, 0, -100}), corner({-100, 0, 100}), corner({100, 0, 100})}, 0});
    MoveIntoBoneSpaces(land, ModelKind::Whole);
    return ModelFileOf(name, land);
}

struct CourseRig {
    explicit CourseRig(HoleFileSketch sketch = {})
    {
        for (HoleFileSketch::Object& object : sketch.objects)
            object.model = object.model == "tree.pet" ? "missing.pet" : object.model;
        models.content.Mount({{"meadow_01.gbin", sketch.Write()},
                              LandFile("terrain.pet"),
                              LandFile("rock.pet"),
                              LandFile("mill.pet"),
                              LandFile("gate.pet")});
        data.SetOwner(&models.content.Manager());
    }

    ModelRig<> models;
    CCourseData data;
};

TEST(CourseData, LoadsAHoleAndGivesItToTheCollisionWorld)
{
    CourseRig rig;
    ASSERT_TRUE(rig.data.Load("meadow_01.gbin"));
    EXPECT_EQ(rig.data.FileName(), "meadow_01.gbin");
    EXPECT_NE(rig.data.FindPlacement("카메라1"_ko), nullptr);
    EXPECT_NE(rig.data.FindArea("extra"), nullptr);
    EXPECT_NE(rig.data.FindPath("OUTLINE"), nullptr);
    EXPECT_TRUE(rig.data.cameraPath);
    EXPECT_EQ(rig.data.materials.size(), 2u);
    EXPECT_EQ(rig.data.Light().diffuse, 0xffffffu);
    EXPECT_EQ(rig.data.Light().ambient, 0x808080u);
    ASSERT_NE(rig.data.TerrainModel(), nullptr);

    // Kind 0 keeps the common objects, in the order of their names.
    ASSERT_EQ(rig.data.Objects().size(), 2u);
    EXPECT_EQ(rig.data.Objects()[0].record.modelName.View(), "missing.pet");
    EXPECT_EQ(rig.data.Objects()[0].model, nullptr);
    EXPECT_EQ(rig.data.Objects()[1].record.modelName.View(), "rock.pet");
    EXPECT_NE(rig.data.Objects()[1].model, nullptr);
    EXPECT_EQ(rig.data.MissingModels(), (std::vector<std::string>{"missing.pet"}));

    CBallState ball;
    CCourseCollision world(ball);
    rig.data.AttachCollision(world);
    EXPECT_EQ(world.Layout(), &rig.data);
    std::vector<Matrix43> frames(1);
    rig.data.poser.PoseMover(1, false, 0, Matrix43::Translation({1, 2, 3}), frames); // the rock's model
    EXPECT_EQ(frames[0].translation, (Vec3{1, 2, 3}));
    EXPECT_EQ(world.TerrainTriangles().size(), 2u);
    const Vec3 ground = world.GetGroundHeight(10, 50, 10, false);
    EXPECT_NEAR(ground.y, 6, 1e-4f); // the terrain record places the land six up

    rig.data.Release();
    EXPECT_TRUE(rig.data.Objects().empty());
    EXPECT_EQ(rig.data.TerrainModel(), nullptr);
    EXPECT_EQ(rig.data.FindPlacement("카메라1"_ko), nullptr);
}

TEST(CourseData, AHoleThatDoesNotHoldLeavesNothingLoaded)
{
    struct Case {
        const char* what;
        void (*spoil)(HoleFileSketch&);
    };
    const Case cases[] = {
        {"version 112", [](HoleFileSketch& s) { s.version = 112; }},
        {"a colour short", [](HoleFileSketch& s) { s.colourWords = 5; }},
        {"a colour too many", [](HoleFileSketch& s) { s.colourWords = 7; }},
        {"a terrain that does not load",
         [](HoleFileSketch& s) { s.objects.clear(), s.counts[0] = s.counts[1] = s.counts[2] = 0, s.colourWords = 6; }},
        {"variants against the counts", [](HoleFileSketch& s) { s.counts[0] = 3, s.counts[1] = 0; }},
    };
    for (const Case& c : cases) {
        HoleFileSketch sketch;
        c.spoil(sketch);
        CourseRig rig(sketch);
        if (std::string_view(c.what) == "a terrain that does not load")
            rig.models.content.Mount({{"terrain.pet", std::string_view("not a model")}});
        EXPECT_FALSE(rig.data.Load("meadow_01.gbin")) << c.what;
        EXPECT_TRUE(rig.data.Objects().empty()) << c.what;
        EXPECT_EQ(rig.data.TerrainModel(), nullptr) << c.what;
        EXPECT_TRUE(rig.data.placements.empty()) << c.what;
    }
    CourseRig rig;
    EXPECT_FALSE(rig.data.Load("meadow_09.gbin"));
}

} // namespace
