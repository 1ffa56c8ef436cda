#include "round/characters/stance.h"

#include "round/sim/course_collision.h"
#include "support/app/app_rig.h"
#include "support/round_sim/meadow_hole.h"
#include "support/round_sim/sim_course.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kDegree = 0.017453292f;
constexpr StanceOffset kIron{2.0f, 0, 0.4f, 0.1f};

/// Ground over x, z in -40..40 that rises to the right (+x) at `degrees`.
SimCourse Slope(float degrees)
{
    SimCourse course;
    const float rise = std::tan(degrees * kDegree);
    course.SetTerrain({GridMesh(
        -40, -40, 40, 40, 16, 16, [rise](float x, float) { return x * rise; }, kFairwayTexture)});
    return course;
}

/// A character zone, a box of one unit around `centre`, on an object that has no triangles.
void AddZone(SimCourse& course, const Vec3& centre)
{
    CollisionObjectSource object = SimCourse::Object({});
    object.box = {centre - Vec3{0.5f, 0.5f, 0.5f}, centre + Vec3{0.5f, 0.5f, 0.5f}};
    object.characterZones.push_back({{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, Matrix43::Translation(centre)});
    course.AddObject(std::move(object));
}

TEST(Stance, OnFlatGroundStandsExactlyTheBallDistanceToTheRight)
{
    SimCourse course = Slope(0);
    for (const float yaw : {0.0f, 1.0f, 3.14159265f}) {
        const StanceResult stance = FindStance(*course.world, {0, 0, 0}, yaw, kIron, false);
        ASSERT_TRUE(stance.found) << yaw;
        EXPECT_TRUE(stance.possible) << yaw;
        EXPECT_NEAR(stance.lean, 0, 1e-6f) << yaw;
        const Vec3 point = kIron.In(stance.facing);
        EXPECT_NEAR(point.x, 2 * std::cos(yaw) - 0.4f * std::sin(yaw), 1e-5f) << yaw;
        EXPECT_NEAR(point.y, 0, 1e-5f) << yaw;
        EXPECT_NEAR(stance.facing.yAxis.y, 1, 1e-6f) << "up stays up on flat ground";
    }
}

TEST(Stance, TiltsWithTheSlopeAndRefusesItPastTwentyDegrees)
{
    const struct {
        float degrees;
        bool possible;
    } cases[] = {{10, true}, {19, true}, {-19, true}, {21, false}, {-21, false}};
    for (const auto& c : cases) {
        SimCourse course = Slope(c.degrees);
        const StanceResult stance = FindStance(*course.world, {0, 0, 0}, 0, kIron, false);
        ASSERT_TRUE(stance.found) << c.degrees;
        EXPECT_EQ(stance.possible, c.possible) << c.degrees;
        EXPECT_NEAR(stance.lean, -c.degrees * kDegree, 0.02f) << "the body leans against the slope";
        EXPECT_NEAR(stance.facing.xAxis.Length(), 1, 1e-5f);
        EXPECT_NEAR(Vec3::Dot(stance.facing.xAxis, stance.facing.yAxis), 0, 1e-5f) << "up is square to right";

        SimCourse playOff = Slope(c.degrees);
        EXPECT_TRUE(FindStance(*playOff.world, {0, 0, 0}, 0, kIron, true).possible) << "a play-off hole allows any";
    }
}

TEST(Stance, RefusesAZoneOverTheStancePointAndGroundThatNeverReachesTheDistance)
{
    SimCourse zoned = Slope(0);
    AddZone(zoned, {2, 0, 0.4f});
    zoned.world->CollectObjectsInRect({-16, -1, -16}, {16, 1, 16});
    const StanceResult blocked = FindStance(*zoned.world, {0, 0, 0}, 0, kIron, false);
    EXPECT_TRUE(blocked.found);
    EXPECT_FALSE(blocked.possible);

    // Every probe's ground lies farther than the stance distance from a reference point five units up.
    SimCourse flat = Slope(0);
    const StanceResult none = FindStance(*flat.world, {0, 5, 0}, 0.3f, kIron, false);
    EXPECT_FALSE(none.found);
    EXPECT_FALSE(none.possible);
    EXPECT_EQ(none.facing, YawFacing(0.3f)) << "the facing falls back to the plain yaw";
    EXPECT_EQ(none.lean, 0);
}

TEST(Stance, CountsTheDirectionsInWhichTheGolferCanStand)
{
    SimCourse flat = Slope(0);
    EXPECT_EQ(CountStanceDirections(*flat.world, {0, 0, 0}, 0, kIron, {0, 0, 0}), 8);

    SimCourse steep = Slope(30);
    // Across the slope (along z) the ground is level; up and down it, too steep.
    const uint8_t across = CountStanceDirections(*steep.world, {0, 0, 0}, 0, kIron, {0, 0, 0});
    EXPECT_EQ(across, 2);

    SimCourse surrounded = Slope(0);
    for (int i = 0; i < 8; ++i) {
        const float angle = float(i) * 45 * kDegree;
        const Matrix43 facing = YawFacing(0);
        // The stance point of each direction: the crossing two units away, then the offset in the yaw's facing with
        // right turned there.
        Matrix43 turned = facing;
        turned.xAxis = {std::cos(angle), 0, std::sin(angle)};
        AddZone(surrounded, kIron.In(turned));
    }
    EXPECT_EQ(CountStanceDirections(*surrounded.world, {0, 0, 0}, 0, kIron, {0, 0, 0}), 0);

    SimCourse island;
    island.SetTerrain({GridMesh(
        -0.5f, -0.5f, 0.5f, 0.5f, 1, 1, [](float, float) { return 0.0f; }, kFairwayTexture)});
    EXPECT_EQ(CountStanceDirections(*island.world, {0, 0, 0}, 0, kIron, {0, 0, 0}), 0) << "no ground to stand on";
}

TEST(Stance, FeetLeanAboutTheBodysForwardAxis)
{
    Matrix43 foot = Matrix43::Translation({1, 2, 3});
    EXPECT_EQ(LeanFootMatrix(foot, 0.000001f), foot) << "no tilt below the threshold";
    const Matrix43 leaned = LeanFootMatrix(foot, 0.3f);
    EXPECT_EQ(leaned.translation, foot.translation) << "a lean turns the foot in place";
    EXPECT_NEAR(leaned.yAxis.y, 1, 1e-6f) << "the bone's y axis is the body's x axis, about which it tilts";
    EXPECT_NEAR(leaned.xAxis.x, std::cos(0.3f), 1e-5f);
    EXPECT_NEAR(std::abs(leaned.xAxis.z), std::sin(0.3f), 1e-5f);
    EXPECT_EQ(TurnHeadMatrix(foot, 0), foot);
}

/// A ball brought to rest at `start` on hole 1 of the sample course, and the directions in which a golfer with an
/// iron's stance could stand to play it.
struct RestOnMeadow {
    RestOnMeadow(MeadowHole& hole, const Vec3& start)
    {
        ShotWorld world{hole.ball, hole.collision};
        SimulateShot(world, Launch(start, {0, -1, 0}));
        rest = hole.ball.GetSample(hole.ball.sampleCount)->position;
        directions = CountStanceDirections(hole.collision, rest - Vec3{0, hole.ball.radius, 0}, 0, kIron, rest);
        aboveGround = rest.y - hole.Ground(rest.x, rest.z).y;
    }
    Vec3 rest;
    uint8_t directions = 0;
    float aboveGround = 0;
};

TEST(SampleStance, ABallAtRestOnTheMeadowsRockLeavesTheGolferNowhereToStandAndOneBesideItEverywhere)
{
    // The rock of hole 1 stands in the rough, off the lines that the walk and the game tests play: a ball dropped
    // gently on its middle comes to rest on its top, inside the rock's own zone, where nobody can stand.
    AppRig app;
    MeadowHole hole{app.Options()};
    ASSERT_TRUE(hole.loaded);
    const Vec3 rock{420, 0, 140};
    const RestOnMeadow onTop(hole, hole.Ground(rock.x, rock.z) + Vec3{0, 8, 0});
    EXPECT_EQ(hole.ball.motion, kBallAtRest);
    EXPECT_GT(onTop.aboveGround, 3) << "it rolled off the rock to " << onTop.rest.x << ", " << onTop.rest.z;
    EXPECT_EQ(onTop.directions, 0);

    const RestOnMeadow beside(hole, hole.Ground(rock.x + 30, rock.z) + Vec3{0, 2, 0});
    EXPECT_LT(beside.aboveGround, 1);
    EXPECT_EQ(beside.directions, stance::kDirections) << "level rough all round";
}

} // namespace
