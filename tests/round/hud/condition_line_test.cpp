// The condition line's ring: how the ground tilts it, which cells of the digit sheet its segments show, and the lie
// percentage that the ground's power factor gives.
#include "round/data/round_document.h"
#include "round/hud/condition_line.h"
#include "round/sim/ball_state.h"
#include "round/sim/round_world.h"
#include "support/engine/engine_rig.h"
#include "support/round_sim/sim_course.h"
#include "task/app_services.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares component by component with a small tolerance for rounding in the rotations; the text
// names the axis that failed.
void ExpectNear(const Vec3& seen, const Vec3& wanted, const char* what)
{
    EXPECT_NEAR(seen.x, wanted.x, 1e-5f) << what;
    EXPECT_NEAR(seen.y, wanted.y, 1e-5f) << what;
    EXPECT_NEAR(seen.z, wanted.z, 1e-5f) << what;
}

TEST(ConditionLine, TheLiePercentageIsWhatTheGroundTakesAndNothingOnTheGreen)
{
    // Kind 2 gives 0 even with a factor of 0.5, while other kinds give what the factor lacks to 1,
    // in hundredths: 0.9 gives 10.
    EXPECT_EQ(CConditionLine::LiePercentageOf(2, 0.5f), 0) << "the green weakens nothing";
    EXPECT_EQ(CConditionLine::LiePercentageOf(4, 0.9f), 10);
    EXPECT_EQ(CConditionLine::LiePercentageOf(1, 1.0f), 0);
    EXPECT_EQ(CConditionLine::LiePercentageOf(3, 0.7f), 30) << "0.7 is a hair below in floats, the 0.1 keeps it";
}

TEST(ConditionLine, TheLiePercentageFollowsTheGroundUnderTheBallAndTheRain)
{
    EngineRig rig;
    TestRound round;
    // Four strips of level ground, each of its own class, in the process's collision world that the line asks.
    SimCourse course;
    // Empties the list, so the four classes added below take the indices 0 to 3 in the order
    // written.
    course.classes = {};
    const struct {
        SurfaceKind kind;
        float power;
    } kinds[] = {
        {SurfaceKind::Fairway, 95}, {SurfaceKind::Green, 90}, {SurfaceKind::Bunker, 70}, {SurfaceKind::Rough, 85}};
    for (const auto& [kind, power] : kinds) {
        SurfaceClass surface;
        surface.kind = kind;
        // The power becomes the lower end of a range up to 100. The rough's 85 thus gives a
        // percentage of 15 in dry weather.
        surface.min = power;
        surface.max = 100;
        course.classes.Add(surface);
    }
    course.classes.SetDefaultIndex(0);
    CCourseCollision& world = WorldOf(round).collision;
    // The world keeps using this course's layout until it is taken away again at the end of the
    // test.
    world.SetLayout(&course.layout);
    CollisionObjectSource terrain;
    for (const uint32_t texture : {kFairwayTexture, kGreenTexture, kBunkerTexture, kRoughTexture}) {
        // Each strip is 20 wide and its place follows from its texture number: number 0 covers -40
        // to -20, so a ball at x = -30 lies in its middle.
        const float x = -40.0f + 20.0f * static_cast<float>(texture);
        terrain.meshes.push_back(GridMesh(
            x, -10, x + 20, 10, 1, 1, [](float, float) { return 0.0f; }, texture));
    }
    terrain.box = {{-40, -10, -10}, {40, 10, 10}};
    ASSERT_TRUE(world.SetTerrain(terrain));

    // In rain the ground takes 3 more points off the rough, 2 off the fairway and the bunker, nothing on the green.
    const struct {
        // Weathers 2 and 3 take the rain's extra points, 0 and 1 do not. The rough at x = 30 goes
        // from 15 to 15 + 3 = 18 in weather 2, and the fairway at x = -30 from 5 to 5 + 2 = 7 in
        // weather 3.
        float x;
        uint8_t weather, lie;
        int percentage;
    } cases[] = {{-30, 0, 1, 5}, {-10, 0, 2, 0}, {10, 0, 3, 30}, {30, 0, 4, 15}, {30, 2, 4, 18},
                 {-30, 3, 1, 7}, {10, 2, 3, 32}, {-10, 2, 2, 0}, {30, 1, 4, 15}};
    CConditionLine line(round, AppServices{}, nullptr);
    CBallState& ball = WorldOf(round).ball;
    for (const auto& c : cases) {
        // The weather and the ball's position must be in place before SetGround, since the lie and
        // the percentage are read right after it.
        world.SetHoleFacts({.beforeFirstShot = false, .weather = c.weather});
        ball.position = {c.x, 0.05f, 2};
        line.SetGround({0, 1, 0});
        EXPECT_EQ(ball.lie, c.lie) << c.x;
        EXPECT_EQ(line.LiePercentage(), c.percentage) << "at " << c.x << " in weather " << int(c.weather);
        // A percentage other than 0 needs the ring of 16 segments; without one it has 12.
        EXPECT_EQ(line.SegmentCount(), c.percentage != 0 ? 16 : 12);
    }
    EXPECT_FLOAT_EQ(round.greenAngle, 0.0f) << "set back off the green";
    // The course is declared after the round and so destroyed before it. Taking the layout back
    // keeps the round's world from pointing at a course that is gone.
    world.SetLayout(nullptr);
    world.SetTerrain({});
}

TEST(ConditionLine, AFlatGroundLaysTheRingLevelAndASlopeTurnsWithTheAim)
{
    EngineRig rig;
    TestRound round;
    CConditionLine line(round, AppServices{}, nullptr);
    line.SetAimAngle(0);
    // With no ground set the normal is straight up.
    Matrix43 frame = line.GetRingFrame();
    ExpectNear(frame.xAxis, {1, 0, 0}, "u");
    ExpectNear(frame.yAxis, {0, 1, 0}, "n");
    ExpectNear(frame.zAxis, {0, 0, 1}, "v");

    // The answer to the screen's slope question: the normal turned about the vertical by minus the aim.
    const Vec3 tilted = Vec3{0.6f, 0.8f, 0}.Normalized();
    line.SetAimAngle(kPi / 2);
    line.SetGround(tilted);
    frame = line.GetRingFrame();
    // A quarter turn about the vertical moves the tilt from the x axis onto the z axis and leaves
    // the height of 0.8 as it was.
    const Vec3 turned = Matrix43::Rotation(Axis::Y, -kPi / 2).TransformVector(tilted);
    ExpectNear(frame.yAxis, turned, "row 1 is the turned normal");
    // The other two axes have to follow the tilt, or the ring would be drawn skewed.
    EXPECT_NEAR(Vec3::Dot(frame.xAxis, frame.yAxis), 0, 1e-5f);
    EXPECT_NEAR(Vec3::Dot(frame.zAxis, frame.yAxis), 0, 1e-5f);
}

TEST(ConditionLine, FourSegmentsShowTheDigitCellsInHalvesAndTheRestTheRingPicture)
{
    // Both ring sizes are checked, as the digit segments are placed relative to the count: segment
    // 9 of 16 and segment 7 of 12 show digits.
    for (const int segments : {12, 16}) {
        int digitSegments = 0;
        for (int i = 0; i < segments; ++i)
            digitSegments += CConditionLine::CornerOf(i, 0, segments, 10).digits ? 1 : 0;
        EXPECT_EQ(digitSegments, 4) << segments;
        EXPECT_TRUE(CConditionLine::CornerOf(segments / 2 + 1, 0, segments, 10).digits);
        EXPECT_FALSE(CConditionLine::CornerOf(2, 0, segments, 10).digits);
    }
    // Segment, corner and percentage, with the sheet coordinates they must give.
    struct Case {
        int i, k, percentage;
        float u, v;
    };
    // Cells are 0.25 wide and 0.0625 high, 16 to a column. For 37 = 2 x 16 + 5 the column starts
    // at u = 0.5, and v = 2.3125 has the fraction 0.3125 of row 5. Segment 0 takes the left half
    // of the cell and segment 1 the right. At 10 percent 0.85 of the width is used, at 0 percent
    // all of it.
    for (const Case& c :
         {Case{0, 0, 10, 0, 0.625f}, Case{0, 1, 10, 0.85f * 0.125f, 0.625f}, Case{1, 0, 10, 0.85f * 0.125f, 0.625f},
          Case{1, 3, 10, 0.85f * 0.25f, 0.6875f}, Case{0, 1, 0, 0.125f, 0}, Case{1, 3, 0, 0.25f, 0.0625f},
          Case{0, 0, 37, 0.5f, 37 * 0.0625f}}) {
        const CConditionLine::SegmentCorner corner = CConditionLine::CornerOf(c.i, c.k, 16, c.percentage);
        EXPECT_FLOAT_EQ(corner.u, c.u) << c.i << " " << c.k << " " << c.percentage;
        EXPECT_FLOAT_EQ(corner.v, c.v) << c.i << " " << c.k << " " << c.percentage;
    }
    // A segment of the plain ring spans its picture from edge to edge, so its corner has whole
    // coordinates.
    const CConditionLine::SegmentCorner plain = CConditionLine::CornerOf(5, 3, 16, 10);
    EXPECT_EQ(plain.u, 1.0f);
    EXPECT_EQ(plain.v, 0.0f);
}

} // namespace
