// The water and the weather elements, without a picture: their tables, timing, grids, water boxes and wrapping.
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/scene/water.h"
#include "round/scene/weather.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "support/round_sim/sim_course.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Gives each test a round with small wave and river tables, no water boxes and a default camera.
// The boxes are cleared at both ends, so that a box laid by one test cannot answer another's
// search.
struct SceneryRig {
    SceneryRig()
    {
        WorldOf(round).collision.ClearWaterBoxes();
        // The last column is the period in milliseconds, so wave 7 gets 7.5 s and wave 8 gets 5 s.
        // The comment line at the top must be skipped.
        ReadWaveTable("// id texture distance period\n7 [beach.dds 76.8 7500\n8 [wave.dds 40 5000\n", round.waveTable);
        // After the id comes the layer's speed, and the last column scales its depth in units of
        // 3.2: river 4 is 2 * 3.2 = 6.4 deep.
        ReadRiverTable("3 1.5 2 3 1\n4 0.5 1 1 2\n", round.riverTable);
        SceneCamera() = {};
    }
    ~SceneryRig() { WorldOf(round).collision.ClearWaterBoxes(); }

    TestRound round;
};

// Three points 50 units apart on a straight line, so the expected texture coordinates and outer
// edges can be worked out by hand.
const std::vector<Vec3> kShore = {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}};

// In the rows with a period, rise, fade and spacing add up to it: 2 + 4 + 1.5 = 7.5 for the beach
// and 0.4 + 3.6 + 1 = 5 for wave 8. A beach without an id falls back to numbers equal to those of
// id 7, while a plain "wave" has no times at all.
TEST(ShoreWaves, TakeTheirTimingFromTheWaveTableOrTheDefaults)
{
    SceneryRig rig;
    const struct {
        bool firstKind;
        const char* name;
        float distance, period, rise, fade, spacing;
    } cases[] = {
        {true, "beach_7", 76.8f, 7.5f, 2.0f, 4.0f, 1.5f},
        {true, "beach", 76.8f, 7.5f, 2.0f, 4.0f, 1.5f},
        {false, "wave_8", 40.0f, 5.0f, 0.4f, 3.6f, 1.0f},
        {false, "wave", CWaterSurface2::kUnloadedDistance, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CWaterSurface2> waves =
            c.firstKind ? std::make_unique<CWaterSurface>() : std::make_unique<CWaterSurface2>();
        waves->TakeRound(rig.round);
        waves->Build(kShore, c.name, c.firstKind ? 3 : 2);
        EXPECT_FLOAT_EQ(waves->Distance(), c.distance) << c.name;
        EXPECT_NEAR(waves->Period(), c.period, 1e-5f) << c.name;
        EXPECT_NEAR(waves->RiseTime(), c.rise, 1e-3f) << c.name;
        EXPECT_NEAR(waves->FadeTime(), c.fade, 1e-3f) << c.name;
        EXPECT_NEAR(waves->Spacing(), c.spacing, 1e-5f) << c.name;
        ASSERT_EQ(waves->Segments().size(), 3u) << c.name;
        // The texture repeats once per run distance along the shore: the second point, 50 units
        // on, has u = 50 / 76.8, about 0.65, on the beach and 50 / 40 = 1.25 for wave 8.
        EXPECT_NEAR(waves->Segments()[1].innerU, 50 / c.distance, 1e-5f) << c.name;
    }
    // A kind-9 shore without an id stands still and draws nothing.
    CWaterSurface2 unloaded;
    unloaded.TakeRound(rig.round);
    unloaded.Build(kShore, "wave", 2);
    // All its times are 0, and even a whole second must leave the first wave invisible.
    unloaded.Update(1.0f);
    EXPECT_FALSE(unloaded.IsLoaded());
    EXPECT_FLOAT_EQ(unloaded.Waves()[0].alpha, 0.0f);

    CWaterSurface waves;
    waves.TakeRound(rig.round);
    waves.Build(kShore, "beach_7", 3);
    EXPECT_TRUE(waves.IsLoaded());
    EXPECT_NEAR(waves.Deceleration(), 12.8f, 0.01f);
    // The outer edge stands the run distance out, square to the line.
    EXPECT_NEAR(waves.Segments()[0].outer.z, 76.8f, 1e-4f);
}

TEST(ShoreWaves, StartEachWaveOneSpacingAfterTheOneBeforeHasRisen)
{
    SceneryRig rig;
    CWaterSurface waves;
    waves.TakeRound(rig.round);
    waves.Build(kShore, "beach", 3);
    const float step = 0.01f;
    // Negative values mean "not seen yet", so each moment is recorded only the first time it is
    // met.
    float risen = -1, started = -1;
    // Six seconds are enough: the first wave has risen at 2.0 and the second starts at 3.5, where
    // the loop stops. The tolerances of 0.02 allow two steps of error.
    for (int i = 1; i <= 600 && started < 0; ++i) {
        waves.Update(step);
        if (risen < 0 && waves.Waves()[0].state == CWaterSurface2::Wave::Fading)
            risen = float(i) * step;
        if (waves.Waves()[1].state == CWaterSurface2::Wave::Rising)
            started = float(i) * step;
    }
    EXPECT_NEAR(risen, 2.0f, 0.02f);
    EXPECT_NEAR(started - risen, 1.5f, 0.02f);
    // The third wave counts from the end of the second one's rise, about 5.5 s, so it cannot have
    // started yet.
    EXPECT_EQ(waves.Waves()[2].state, CWaterSurface2::Wave::Waiting);
    // A rising wave has run the whole distance when its rise ends.
    CWaterSurface fresh;
    fresh.TakeRound(rig.round);
    fresh.Build(kShore, "beach", 3);
    fresh.Update(0); // restarts nothing: the first wave starts at 38.4
    // 38.4 units a second over the 2 s of the rise make up the run of 76.8.
    EXPECT_FLOAT_EQ(fresh.Waves()[0].speed, 38.4f);
}

// The option text decides which parts are set up. "*noripple" drops the grid but keeps the water
// box, "*type 2" keeps the grid but lays no box, and the unknown type 9 behaves as if no type were
// given.
TEST(RippleWater, OptionsChooseTheGridTheDropsAndTheWaterBox)
{
    SceneryRig rig;
    const BoundingBox box{{0, -10, 0}, {100, 5, 60}};
    const struct {
        const char* options;
        uint32_t flags;
        bool grid, waterBox;
    } cases[] = {
        {"pond", 0, true, true},
        {"pond *noripple", CRippleWater::kNoDrops | CRippleWater::kNoGrid, false, true},
        {"pond *type 2", CRippleWater::kNoDrops | CRippleWater::kNoCollision | CRippleWater::kSkyOnly, true, false},
        {"pond *type 9", 0, true, true},
    };
    for (const auto& c : cases) {
        // Without this the box of the previous pond, which covers the same ground, would be found
        // for "*type 2" as well.
        WorldOf(rig.round).collision.ClearWaterBoxes();
        CRippleWater water;
        water.TakeRound(rig.round);
        water.Load(box, c.options, false);
        EXPECT_EQ(water.Flags(), c.flags) << c.options;
        EXPECT_EQ(!water.Grid().empty(), c.grid) << c.options;
        EXPECT_EQ(WorldOf(rig.round).collision.FindWaterBox({50, 0, 30}), c.waterBox) << c.options;
    }
    CRippleWater water;
    water.TakeRound(rig.round);
    water.Load(box, "pond", false);
    // One node about every 20 units.
    EXPECT_EQ(water.Columns(), 6);
    // Nodes stand on both edges, so there is one more than there are gaps: 60 / 20 gives 3 gaps
    // and 4 rows, and 100 / 20 gives 6 columns.
    EXPECT_EQ(water.Rows(), 4);
}

TEST(RippleWater, ABoxOfNoWidthHasNeitherGridNorDrops)
{
    SceneryRig rig;
    CRippleWater water;
    water.TakeRound(rig.round);
    // Both x limits are 10, so there is no width to divide into columns, although the box is 60
    // deep.
    water.Load({{10, 0, 0}, {10, 5, 60}}, "pond", false);
    EXPECT_TRUE(water.Grid().empty());
    EXPECT_TRUE(water.Flags() & CRippleWater::kNoDrops);
    water.Update(2.0f); // no division by the missing columns
}

TEST(RippleWater, ADropSpreadsOverTheSprings)
{
    SceneryRig rig;
    std::vector<CRippleWater::Node> before;
    CRippleWater water;
    water.TakeRound(rig.round);
    water.Load({{0, -10, 0}, {200, 0, 200}}, "pond", false);
    // Must hold before anything else, since the index row * 11 + column below relies on it: 200 /
    // 20 gaps and one more node.
    ASSERT_EQ(water.Columns(), 11);
    // Without ground under it no node is water: a test world has no terrain, so all nodes are made active here.
    auto& grid = const_cast<std::vector<CRippleWater::Node>&>(water.Grid());
    for (auto& node : grid)
        node.active = true;
    // The middle of the 11 by 11 grid, so the ripple has the same way to go to each edge and the
    // corners lie farthest off.
    water.Drop(5, 5);
    for (int i = 0; i < 10; ++i)
        water.Simulate(0.1f);
    const auto height = [&](int row, int column) { return grid[size_t(row * 11 + column)].position.y; };
    EXPECT_GT(height(5, 5), 0.0f);
    EXPECT_NE(height(5, 8), 0.0f) << "three nodes away the ripple has arrived";
    EXPECT_LT(std::fabs(height(0, 0)), std::fabs(height(5, 6))) << "the corner moves least";
    water.ComputeNormals();
    EXPECT_GT(grid[size_t(5 * 11 + 5)].normal.y, 0.0f);
    // However the springs swing, no node may sink more than 2 units below the still level of 0.
    for (const auto& node : grid)
        EXPECT_GE(node.position.y, -2.0f);
}

// A depth of 15 gives only two rows, so no row has a neighbour on both sides. The normals must be
// built from the rows that exist, as a read past them would bend the result for a flat pool.
TEST(RippleWater, ANarrowPoolOfTwoRowsTakesItsNormalsFromItsOwnRows)
{
    SceneryRig rig;
    CRippleWater water;
    water.TakeRound(rig.round);
    water.Load({{0, -10, 0}, {100, 0, 15}}, "pond", false);
    ASSERT_EQ(water.Rows(), 2);
    auto& grid = const_cast<std::vector<CRippleWater::Node>&>(water.Grid());
    for (auto& node : grid)
        node.active = true;
    water.ComputeNormals();
    for (const auto& node : grid)
        EXPECT_NEAR(node.normal.y, 1.0f, 1e-5f) << "a flat pool faces up";
}

// The first number in the name picks the table row of layer 0, the second that of layer 1. The
// same number twice enables only the first layer, no number at all enables both with a speed from
// 1 up to 3, and a suffix that is no number enables none.
TEST(River, NameNumbersChooseItsLayers)
{
    SceneryRig rig;
    // A valley whose bed runs along z at x = 0, its banks rising one unit in two.
    CollisionObjectSource valley;
    // The ground reaches 10 units past both ends of the bed, and its banks rise to 50 at the
    // sides, well above either layer's depth.
    valley.meshes = {GridMesh(
        -100, -10, 100, 110, 20, 12, [](float x, float) { return std::fabs(x) * 0.5f; }, 0)};
    valley.box = {{-100, -10, -10}, {100, 60, 110}};
    // Has to come before Build, which finds the river's width by probing the ground on both sides.
    WorldOf(rig.round).collision.SetTerrain(valley);
    const std::vector<Vec3> bed = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
    const struct {
        const char* name;
        bool up, down;
        float upSpeed;
    } cases[] = {
        {"river_3_3", true, false, 1.5f}, {"river_3_4", true, true, 1.5f},
        {"river_9", true, false, 0.0f}, // an id the table lacks reads as zeros
        {"river", true, true, -1},        {"river_x", false, false, 0},
    };
    for (const auto& c : cases) {
        CRiver river;
        river.TakeRound(rig.round);
        river.Build(bed, c.name);
        EXPECT_EQ(river.Layers()[0].enabled, c.up) << c.name;
        EXPECT_EQ(river.Layers()[1].enabled, c.down) << c.name;
        // A negative expected speed marks the row whose speed is not fixed, where only its range
        // is checked.
        if (c.upSpeed >= 0)
            EXPECT_FLOAT_EQ(river.Layers()[0].speed, c.upSpeed) << c.name;
        else
            EXPECT_TRUE(river.Layers()[0].speed >= 1 && river.Layers()[0].speed < 3) << c.name;
    }
    CRiver river;
    river.TakeRound(rig.round);
    // The width is probed in steps of 3.2. The fourth, 12.8 out, meets ground at exactly 6.4,
    // which does not yet count as above the water; the fifth meets 8.
    river.Build(bed, "river_3_4");
    EXPECT_FLOAT_EQ(river.Layers()[1].depth, 2 * 3.2f);
    ASSERT_GE(river.Sections().size(), 2u);
    EXPECT_TRUE(WorldOf(rig.round).collision.FindWaterBox({0, 0, 25}));
    // The banks first rise above the deeper layer's depth of 6.4 at the fifth step, 16 out; one more step follows.
    EXPECT_NEAR(river.HalfWidth(), 19.2f, 0.01f);
    // The rig's destructor clears the water boxes but not the terrain, so the valley is taken out
    // here.
    WorldOf(rig.round).collision.SetTerrain({});
}

TEST(Sea, ScrollsItsLayersAndLaysASeaBox)
{
    SceneryRig rig;
    CSea sea;
    sea.TakeRound(rig.round);
    // The corners' own heights, up to 9, do not raise the sea: its box ends at 2.
    sea.Load(std::vector<Vec3>{{0, 3, 0}, {200, 9, 0}, {200, 0, 100}, {0, 0, 100}});
    EXPECT_FLOAT_EQ(sea.Box().max.y, 2.0f);
    ASSERT_EQ(sea.Layers().size(), 3u);
    EXPECT_FLOAT_EQ(sea.Layers()[0].uv[1].u, 1.0f) << "layer 1 spans 200 units";
    EXPECT_FLOAT_EQ(sea.Layers()[1].uv[1].u, 2.0f);
    sea.Update(10);
    // The third layer scrolls 0.02 of its texture a second, so ten seconds move it by 0.2.
    EXPECT_NEAR(sea.Layers()[2].uv[0].v, 0.2f, 1e-5f);
    WaterBox box;
    ASSERT_TRUE(WorldOf(rig.round).collision.FindWaterBox({100, 0, 50}, &box));
    EXPECT_EQ(box.kind, WaterBox::kSea);
}

TEST(Weather, WrapsByWholeExtentsAndFollowsTheWind)
{
    // The box is 320 wide and 490 lies more than one width beyond it: taking off 320 once leaves
    // 170, still outside, so a second 320 is needed to reach -150.
    EXPECT_FLOAT_EQ(WrapIntoBox(160 + 330, -160, 160), 160 + 330 - 640);
    EXPECT_FLOAT_EQ(WrapIntoBox(-170, -160, 160), 150);
    EXPECT_FLOAT_EQ(WrapIntoBox(20, -160, 160), 20);

    SceneryRig rig;
    CWind& wind = WorldOf(rig.round).wind;
    wind.SetFromVector({0, 0, 0});
    CRain rain;
    rain.TakeRound(rig.round);
    EXPECT_NEAR(rain.FallDirection().y, -1.0f, 1e-6f);
    wind.SetFromVector({20, 0, 0});
    EXPECT_NEAR(rain.FallDirection().y, -1.0f, 1e-6f) << "the rain turns only when told";
    rain.OnWindChanged();
    // A wind of 20 slants the rain by 45 degrees, which gives the unit direction an x of about
    // 0.707. The direction is kept between calls, so a change of wind needs OnWindChanged to show.
    EXPECT_NEAR(rain.FallDirection().x, std::sqrt(0.5f), 1e-5f);
    wind.SetFromVector({0, 0, 0});

    // Rising sprites wrap from the top of the box to its bottom.
    CAmbientSprites2 sparkles(4, "missing.jpg", 2);
    sparkles.TakeRound(rig.round);
    // A negative factor turns the fall into a rise, so the sprites leave through the top and the
    // upper limit is the one put to the test.
    sparkles.fallFactor = -0.25f;
    for (int i = 0; i < 100; ++i)
        sparkles.Update(1.0f);
    for (const auto& sprite : sparkles.Sprites()) {
        EXPECT_LE(sprite.base.y, 48.0f);
        EXPECT_GE(sprite.base.y, -112.0f);
        EXPECT_EQ(sprite.cell, 2);
    }
}

} // namespace
