/*
 * Plays whole shots through SimulateShot and checks the path they record. A test lays the ground,
 * calls StartHole to set the cup, takes a ShotWorld from the course and launches into it. The
 * results are read from the course's ball, its samples and the step numbers at which phases such
 * as landing, roll or cup entry began, and in some tests from the world's drop point, sand lie or
 * contacts. Sample 0 is the launch and sampleCount is the index of the last sample. A further shot
 * in the same world overwrites the ball's record.
 */
#include "base/encoding.h"
#include "round/sim/sim_math.h"
#include "tests/support/round_sim/sim_course.h"

#include <gtest/gtest.h>

namespace {

// The cup is measured in this unit: its edge lies 3 radii from the middle, and a holed ball's
// centre rests 5 radii below the ground.
const float kR = CBallState::kRadius;

// With the ground at 0, a ball lying on it has its centre at y = kR, which is also where launches
// from the ground start.
float Flat(float, float)
{
    return 0;
}

/// A fairway of 400 x 400 units with a green square around the cup at (0, 0, 200).
struct Fairway : SimCourse {
    Fairway()
    {
        // The three sheets meet exactly at z = 150 and z = 250, so there is no gap for a rolling
        // ball to fall through. The green's texture says nothing of the green's box, which tests
        // pass to StartHole.
        SetTerrain({GridMesh(-200, -200, 200, 150, 20, 35, Flat, kFairwayTexture),
                    GridMesh(-200, 150, 200, 250, 40, 10, Flat, kGreenTexture),
                    GridMesh(-200, 250, 200, 400, 20, 15, Flat, kFairwayTexture)});
    }
};

int CountEvents(const CBallState& ball, uint8_t event)
{
    int count = 0;
    // sampleCount is itself a valid index, so the loop includes it. Each match adds 1.
    for (int i = 0; i <= ball.sampleCount; ++i)
        count += ball.GetSample(i)->event == event;
    return count;
}

TEST(Shot, ADriveFliesBouncesAndRollsToRest)
{
    Fairway course;
    // The cup is put near the far end, well clear of where the ball should stop.
    course.StartHole({0, 0, 390});
    ShotWorld world = course.World();
    ShotLaunch launch = Launch({0, kR, -180}, {0, 40, 110});
    SimulateShot(world, launch);
    const CBallState& ball = *course.ball;

    // The simulation runs the shot to its end in one call, so the ball is already at rest here.
    EXPECT_EQ(ball.motion, kBallAtRest);
    EXPECT_GT(ball.apexStep, 0) << "it never flew up and came down";
    EXPECT_GT(ball.landingStep, ball.apexStep);
    EXPECT_GE(CountEvents(ball, kEventGround), 2) << "it did not bounce";
    EXPECT_GT(ball.rollStartStep, ball.landingStep) << "it did not roll";
    // A ball still moving at the limit is stopped there, which would also look like rest.
    EXPECT_LT(ball.sampleCount, CCourseCollision::kSoftStepLimit) << "it came to rest only by the step limit";
    const BallSample& last = *ball.GetSample(ball.sampleCount);
    EXPECT_NEAR(last.position.y, kR, 0.01f) << "it does not rest on the ground";
    EXPECT_GT(last.position.z, 0.0f) << "it went nowhere";
    EXPECT_FALSE(ball.lost);
    // Each sample is one step of 0.02 seconds: 500 samples are 10 seconds.
    EXPECT_FLOAT_EQ(ball.flightTime, float(ball.sampleCount) * 0.02f);
}

TEST(Shot, APuttDropsInWithTheHoleInSample)
{
    Fairway course;
    // The second argument is the green's box, 40 x 40 around the cup.
    course.StartHole({0, 0, 200}, {{-20, -1, 180}, {20, 1, 220}});
    ShotWorld world = course.World();
    ShotLaunch putt = Launch({0, kR, 195}, {0, 0, 10}, kBallRolling);
    SimulateShot(world, putt);
    const CBallState& ball = *course.ball;

    EXPECT_EQ(ball.holed.GetInt(), 1);
    // A putt is launched rolling, so its roll begins at step 0.
    EXPECT_EQ(ball.rollStartStep, 0);
    // -1 marks a phase that never came; this ball never flew.
    EXPECT_EQ(ball.apexStep, -1);
    // Steps count from 0 at the launch, so an entry must come later than that.
    EXPECT_GT(ball.cupEntryStep, 0);
    const BallSample& last = *ball.GetSample(ball.sampleCount);
    EXPECT_EQ(last.event, kEventCup);
    EXPECT_EQ(last.surface, kSurfaceCup);
    EXPECT_STREQ(last.Sound(), "공_홀인"_ko);
    EXPECT_LT(last.position.y, 0.0f) << "the holed ball is not down in the cup";

    // Only the ball item differs from the first putt. The recorded sound follows it, while the
    // shot starts again from the launch's own position.
    putt.ballItem = 0x14000005;
    SimulateShot(world, putt);
    EXPECT_STREQ(ball.GetSample(ball.sampleCount)->Sound(), "wb_holein");
}

TEST(Shot, OnAFlatCourseTheCupReachesBelowTheGroundsBox)
{
    // The green is the lowest ground, so the terrain's box ends at its height, above the cup's bottom. Slow putts
    // drop in and are holed down in the cup; a fast one hops over it and rolls on.
    const struct {
        // The distance is how far short of the cup the ball starts. Speed decides: 11.5 from 5
        // units away still drops, 25 from 10 units away does not.
        float speed, distance;
        bool holed;
    } cases[] = {{3, 0.5f, true}, {6, 2, true}, {10, 4, true}, {11.5f, 5, true}, {25, 10, false}};
    for (const auto& c : cases) {
        SimCourse course;
        course.SetTerrain({GridMesh(-40, 160, 40, 240, 8, 8, Flat, kGreenTexture)}, 0);
        course.StartHole({0, 0, 200}, {{-40, -1, 160}, {40, 1, 240}});
        ShotWorld world = course.World();
        SimulateShot(world, Launch({0, kR, 200 - c.distance}, {0, 0, c.speed}, kBallRolling));
        const CBallState& ball = *course.ball;
        // Down in the cup the ball is below the terrain's box, and that must not count as having
        // left the course.
        EXPECT_FALSE(ball.lost) << c.speed;
        EXPECT_EQ(ball.holed.GetInt(), c.holed ? 1 : 0) << c.speed;
        if (c.holed) {
            EXPECT_GT(ball.cupEntryStep, 0) << c.speed;
            // The cup's bottom is 6 radii down and the ball's centre sits one radius above it.
            EXPECT_NEAR(ball.GetSample(ball.sampleCount)->position.y, -5 * kR, 0.01f) << c.speed;
        } else {
            EXPECT_GT(ball.position.z, 200.0f) << c.speed;
        }
    }
}

TEST(Shot, APuttPastTheCupRollsOnAndIsPulledBack)
{
    Fairway course;
    course.StartHole({0, 0, 200}, {{-20, -1, 180}, {20, 1, 220}});
    ShotWorld world = course.World();
    // Passing 0.1 beside the cup's edge.
    const float beside = 3 * kR + 0.1f;
    // The putt runs straight along z with no speed in x, on level ground.
    SimulateShot(world, Launch({beside, kR, 192}, {0, 0, 14}, kBallRolling));
    const CBallState& ball = *course.ball;
    EXPECT_FALSE(ball.lost);
    // Having started with no sideways speed, the ball can end at a smaller x only if the cup drew
    // it toward x = 0.
    EXPECT_LT(ball.position.x, beside) << "the cup did not pull it";
}

TEST(Shot, TheGreenLeansDownTowardTheShootersBallAndAPuttBreaksDownIt)
{
    // The green's box is 40 x 40 around (0, 200), where its centre marker stands; the cup lies elsewhere.
    Fairway course;
    HoleMarker centre;
    centre.name = "중심"_ko;
    centre.position = {0, 0, 200};
    course.layout.markers.push_back(centre);
    // The cup is set away from (0, 200) so that a plane passing through that point cannot have
    // taken the cup for its centre. It also lies clear of the putts below, which start at x = 5.
    course.StartHole({-15, 0, 215}, {{-20, -1, 180}, {20, 1, 220}});
    CCourseCollision& collision = *course.world;

    // From (10, 190): x leans by 10 / 40 x 0.2 and z by -10 / 40 x 0.2, both down toward the ball.
    collision.UpdateGreenPlane({10, kR, 190});
    // The y of 3 has no influence here: on the green the answer is the plane's height alone.
    EXPECT_NEAR(collision.GetGreenPlaneHeight({0, 3, 200}), 0.0f, 1e-5f) << "the plane passes through the centre";
    // Each lean is 0.05 per unit and the point is 10 units from the centre both ways: -0.5 - 0.5 =
    // -1, low on the ball's side.
    EXPECT_NEAR(collision.GetGreenPlaneHeight({10, 3, 190}), -1.0f, 1e-4f);
    EXPECT_NEAR(collision.GetGreenPlaneHeight({-10, 3, 210}), 1.0f, 1e-4f);
    // Here the two leans cancel: -0.5 for x and +0.5 for z.
    EXPECT_NEAR(collision.GetGreenPlaneHeight({10, 3, 210}), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(collision.GetGreenPlaneHeight({10, 3, 100}), 3.0f) << "off the green a point keeps its height";

    // A ball beyond the green's box leans it as one on the box's nearest edge: by 0.1 at most, not by 1.5 from 300
    // units off.
    collision.UpdateGreenPlane({300, kR, -100});
    // The ball counts as lying at (20, 180), so each lean is 20 / 40 x 0.2 = 0.1 and the height is
    // -1 - 1 = -2.
    EXPECT_NEAR(collision.GetGreenPlaneHeight({10, 3, 190}), -2.0f, 1e-4f);
    collision.UpdateGreenPlane({20, kR, 180});
    // The corner itself gives the same plane as the far ball did.
    EXPECT_NEAR(collision.GetGreenPlaneHeight({10, 3, 190}), -2.0f, 1e-4f);

    // A straight putt along z runs on the plane and breaks to the side that the ball lay on; on a flat one it holds
    // its line.
    ShotWorld world = course.World();
    const struct {
        Vec3 from;
        float breaksTo; ///< The sign of the putt's drift in x.
    } cases[] = {{{0, kR, 200}, 0}, {{10, kR, 200}, 1}, {{-10, kR, 200}, -1}};
    for (const auto& c : cases) {
        // The plane stays as this call left it. The putt is launched from another spot, and that
        // does not lean it again.
        collision.UpdateGreenPlane(c.from);
        SimulateShot(world, Launch({5, kR, 185}, {0, 0, 10}, kBallRolling));
        const CBallState& ball = *course.ball;
        EXPECT_EQ(ball.motion, kBallAtRest);
        // The ball must have rolled at least 3 units, or a drift of 0 would prove nothing.
        EXPECT_GT(ball.position.z, 188.0f) << c.from.x;
        // Measured from x = 5, where each putt starts.
        const float drift = ball.position.x - 5;
        if (c.breaksTo == 0)
            EXPECT_NEAR(drift, 0.0f, 1e-4f);
        else
            EXPECT_GT(drift * c.breaksTo, 0.3f) << c.from.x << ": drifted " << drift;
    }

    // A hole without a green area keeps the plane it had.
    SimCourse bare;
    bare.SetTerrain({GridMesh(-50, -50, 50, 50, 2, 2, Flat, kGreenTexture)});
    // No green box is passed here, unlike above.
    bare.StartHole({0, 0, 0});
    bare.world->UpdateGreenPlane({40, kR, 40});
    // The point keeps its own height of 2, so the ball at (40, 40) leaned nothing.
    EXPECT_FLOAT_EQ(bare.world->GetGreenPlaneHeight({10, 2, 10}), 2.0f);
}

TEST(Shot, AFastPuttHopsOverTheCup)
{
    Fairway course;
    course.StartHole({0, 0, 200}, {{-20, -1, 180}, {20, 1, 220}});
    ShotWorld world = course.World();
    // Two and a half times the speed of the putt that drops in from 5 units away.
    SimulateShot(world, Launch({0, kR, 190}, {0, 0, 25}, kBallRolling));
    const CBallState& ball = *course.ball;

    EXPECT_EQ(ball.holed.GetInt(), 0);
    // Asserted because the step is used as an index on the next line.
    ASSERT_GT(ball.cupExitStep, 0) << "it never hopped";
    const BallSample& hop = *ball.GetSample(ball.cupExitStep);
    EXPECT_EQ(hop.event, kEventCup);
    EXPECT_EQ(hop.surface, kSurfaceSteep);
    EXPECT_STREQ(hop.Sound(), "충돌_wood"_ko);
    // The hop turns a rolling ball into a flying one, so it leaves the cup on an arc and has to
    // land again.
    EXPECT_EQ(hop.motion, kBallAirborne);
    EXPECT_GT(hop.velocity.y, 0.0f);
    // The upward speed of a hop is limited to 5, however fast the putt came.
    EXPECT_LE(hop.velocity.y, 5.0f);
    EXPECT_GT(ball.position.z, 200.0f) << "it did not go on past the cup";
}

TEST(Shot, ABallDroppedAtTheCupFallsInStrikesTheRimOrLandsBeside)
{
    const struct {
        // The distance from the cup's middle. The edge is at 3 radii, so the last two drops fall
        // 0.05 inside and 0.05 outside it.
        float x;
        bool holed, strikesRim;
    } cases[] = {
        {0, true, false},
        {3 * kR - 0.05f, true, true}, // over the rim: the pole cue, then down the cup
        {3 * kR + 0.05f, false, false},
    };
    for (const auto& c : cases) {
        Fairway course;
        course.StartHole({0, 0, 200}, {{-20, -1, 180}, {20, 1, 220}});
        ShotWorld world = course.World();
        // No velocity at all: gravity alone brings the ball down from a height of 2.
        ShotLaunch drop = Launch({c.x, 2, 200}, {});
        // Club category 0 gives no lift, so the drop stays vertical.
        drop.clubCategory = 0;
        SimulateShot(world, drop);
        const CBallState& ball = *course.ball;

        EXPECT_EQ(ball.holed.GetInt(), c.holed ? 1 : 0) << c.x;
        bool rim = false;
        // The last sample is left out, since a holed ball carries the cup's own sound there.
        for (int i = 1; i < ball.sampleCount; ++i)
            rim = rim || std::strcmp(ball.GetSample(i)->Sound(), "충돌_pole"_ko) == 0;
        EXPECT_EQ(rim, c.strikesRim) << c.x;
        const BallSample& last = *ball.GetSample(ball.sampleCount);
        if (c.holed) {
            // Its bottom on the cup's bottom, six radii below the cup point.
            EXPECT_NEAR(last.position.y, -5 * kR, 0.0001f) << c.x;
            EXPECT_EQ(last.event, kEventCup);
            EXPECT_EQ(last.surface, kSurfaceCup);
            EXPECT_STREQ(last.Sound(), "공_홀인"_ko);
        } else {
            EXPECT_NEAR(last.position.y, kR, 0.001f) << c.x;
            // Beside the cup it meets the ground as at any other place.
            EXPECT_GE(CountEvents(ball, kEventGround), 1) << c.x;
        }
    }
}

TEST(Shot, ABallPassingHighOverTheCupDropsThere)
{
    Fairway course;
    course.StartHole({0, 0, 200}, {{-20, -1, 180}, {20, 1, 220}});
    ShotWorld world = course.World();
    // The ball starts 50 units before the cup and 30 up, so it is still high in the air when it
    // passes over.
    ShotLaunch launch = Launch({0, 30, 150}, {0, 5, 60});
    launch.clubCategory = 0;
    SimulateShot(world, launch);
    const CBallState& ball = *course.ball;

    // Checked first, because the step before it is read as well; at 0 the index would be -1.
    ASSERT_GT(ball.cupDropStep, 0);
    EXPECT_LT(ball.cupDropStep, ball.landingStep) << "it dropped only after landing";
    const BallSample& before = *ball.GetSample(ball.cupDropStep - 1);
    const BallSample& dropped = *ball.GetSample(ball.cupDropStep);
    // Still more than 10 up, so the cup's reach over the green is no matter of touching it.
    EXPECT_GT(dropped.position.y, 10.0f);
    // The forward speed is cut to between a tenth and a half of what it was, so the ball keeps its
    // direction but falls near the cup.
    EXPECT_LT(sim::Abs(dropped.velocity.z), 0.5f * sim::Abs(before.velocity.z));
    EXPECT_GE(sim::Abs(dropped.velocity.z), 0.1f * sim::Abs(before.velocity.z));
    // Exactly twice the previous sample's value: a fall of 20 becomes 40, with no gravity added in
    // that step.
    EXPECT_FLOAT_EQ(dropped.velocity.y, 2 * before.velocity.y) << "its fall was not doubled";
}

TEST(Shot, BackSpinPausesTheBallAndRollsItBack)
{
    Fairway course;
    course.StartHole({0, 0, 390});
    ShotWorld world = course.World();
    ShotLaunch launch = Launch({0, kR, -180}, {0, 30, 60});
    // The flag selects the shot and backSpin its strength; both are set for the ball to pause and
    // turn back.
    launch.shotFlags = kShotBackSpin;
    launch.backSpin = 2.0f;
    SimulateShot(world, launch);
    const CBallState& ball = *course.ball;

    // Asserted because the step indexes the samples below.
    ASSERT_GT(ball.checkStartStep, 0) << "it never paused";
    EXPECT_GE(CountEvents(ball, kEventGround), 1);
    EXPECT_GT(ball.checkStartStep, ball.landingStep) << "it did not bounce at its first landing";
    // The pause lasts 50 steps, which is one second.
    EXPECT_EQ(ball.rollStartStep, ball.checkStartStep + 50);
    const Vec3 paused = ball.GetSample(ball.checkStartStep)->position;
    // The ball goes on recording samples while it pauses, all at the same place. The step at which
    // the roll starts is left out, since it moves again there.
    for (int i = ball.checkStartStep; i < ball.rollStartStep; ++i)
        EXPECT_EQ(ball.GetSample(i)->position, paused) << i;
    // The shot went toward +z, so a negative speed is the roll back toward the player.
    EXPECT_LT(ball.GetSample(ball.rollStartStep)->velocity.z, 0.0f);
    EXPECT_LT(ball.position.z, paused.z - 0.5f) << "it did not roll back";
    EXPECT_EQ(ball.motion, kBallAtRest);
}

TEST(Shot, ACobraFliesLevelThenRisesAtItsClubsSpeed)
{
    const Vec3 launchVelocity{0, 10, 60};
    const struct {
        int club;
        // Clubs 0 to 2 have a fixed rise speed. Club 5 keeps the launch speed, the square root of
        // 10² + 60², about 60.8.
        float riseSpeed;
    } cases[] = {{0, 74}, {1, 76}, {2, 80}, {5, launchVelocity.Length()}};
    for (const auto& c : cases) {
        Fairway course;
        course.StartHole({0, 0, 390});
        ShotWorld world = course.World();
        ShotLaunch launch = Launch({0, kR + 2, -180}, launchVelocity);
        launch.shotFlags = kShotCobra;
        launch.clubIndex = c.club;
        launch.clubDistance = 150; // It rises past (150 - 100) x 3.2 units.
        SimulateShot(world, launch);
        const CBallState& ball = *course.ball;

        ASSERT_GT(ball.riseStep, 1) << c.club;
        const Vec3 start = ball.GetSample(0)->position;
        // riseStep is the first step past the distance: that sample is beyond 160 units and the
        // one before it is not. Only the distance over the ground counts.
        EXPECT_GT(sim::FlatDistance(ball.GetSample(ball.riseStep)->position, start), 160.0f) << c.club;
        EXPECT_LE(sim::FlatDistance(ball.GetSample(ball.riseStep - 1)->position, start), 160.0f) << c.club;
        // From the second step on the flight is level. Its length stays 60.8, so the launch's
        // climb is turned into forward speed and not lost.
        for (int i = 2; i <= ball.riseStep; ++i) {
            EXPECT_FLOAT_EQ(ball.GetSample(i)->velocity.y, 0) << c.club << " " << i;
            EXPECT_NEAR(ball.GetSample(i)->velocity.Length(), launchVelocity.Length(), 0.001f) << c.club << " " << i;
        }
        // One step after the rise: its new speed, turned a little by lift, gravity and drag.
        EXPECT_NEAR(ball.GetSample(ball.riseStep + 1)->velocity.Length(), c.riseSpeed, 0.5f) << c.club;
        // The speed alone could also come from flying faster on the level; this shows that the
        // ball climbs.
        EXPECT_GT(ball.GetSample(ball.riseStep + 1)->velocity.y, 0.0f) << c.club;
    }
}

TEST(Shot, ABallOffTheCourseIsLost)
{
    const struct {
        Vec3 start, velocity;
        // Both balls head for the ground's edge at x = 200, one in the air and one rolling, so
        // each kind of motion has to notice the edge by itself.
        int32_t motion;
    } cases[] = {
        {{190, 3, 0}, {30, 5, 0}, kBallAirborne},
        {{195, kR, 0}, {20, 0, 0}, kBallRolling},
    };
    for (const auto& c : cases) {
        Fairway course;
        course.StartHole({0, 0, 390});
        ShotWorld world = course.World();
        SimulateShot(world, Launch(c.start, c.velocity, c.motion));
        const CBallState& ball = *course.ball;
        EXPECT_TRUE(ball.lost) << c.motion;
        EXPECT_EQ(ball.motion, kBallAtRest);
        // A lost ball is stopped on the spot and keeps none of its speed.
        EXPECT_EQ(ball.velocity, Vec3{});
        // Flying 10 units at 30 a second takes about 17 steps. Far fewer than 100 shows that the
        // loss is noticed at the edge and not after a long fall.
        EXPECT_LT(ball.sampleCount, 100) << c.motion;
    }
}

/// A pond in a basin between z -80 and 0.
struct Pond : SimCourse {
    Pond()
    {
        // The slopes run down between the grid's vertices: those at x = -30 and 30 stay at 0 and
        // those at -20 and 20 lie at -3.
        SetTerrain({GridMesh(
            -200, -200, 200, 400, 40, 60,
            [](float x, float z) { return x > -30 && x < 30 && z > -80 && z < 0 ? -3.0f : 0.0f; }, kFairwayTexture)});
        // The box reaches 10 units past the basin on each side, but its top at -0.5 lies below the
        // level ground there.
        world->AddWaterBox({{{-40, -4, -90}, {40, -0.5f, 10}}, WaterBox::kPond});
    }
};

TEST(Shot, AShotIntoThePondSinksAndGetsItsDropPoint)
{
    Pond course;
    course.StartHole({0, 0, 390});
    ShotWorld world = course.World();
    // A high shot from z = -180 that comes down within the pond, between z = -90 and 10.
    SimulateShot(world, Launch({3, kR, -180}, {0, 60, 48}));
    const CBallState& ball = *course.ball;

    EXPECT_TRUE(ball.lost);
    EXPECT_EQ(ball.hazardKind, WaterBox::kPond);
    EXPECT_EQ(ball.motion, kBallAtRest);
    const BallSample& last = *ball.GetSample(ball.sampleCount);
    EXPECT_EQ(last.surface, kSurfaceWater);
    EXPECT_STREQ(last.Sound(), "충돌_water"_ko);
    // The world works this out when the ball sinks, by going back from the water toward the start.
    const Vec3 drop = course.world->dropPoint;
    // The pond's box begins at z = -90, so anything smaller is clear of it; the next check keeps
    // the point in front of the start.
    EXPECT_LT(drop.z, -90.0f) << "the drop point is not on dry ground toward the start";
    EXPECT_GT(drop.z, -180.0f);
    // The point is where the ball's centre goes, one radius above the ground.
    EXPECT_NEAR(drop.y, kR, 0.001f);
}

TEST(Shot, WaterSkipsOrSinksByItsEntry)
{
    const struct {
        Vec3 velocity;
        uint32_t flags;
        bool skips;
    } cases[] = {
        {{0, -20.5f, 56.4f}, 0, true},            // 70 degrees from straight down
        {{0, -25.7f, 30.6f}, 0, false},           // 50 degrees
        {{0, -25.7f, 30.6f}, kShotTopSpin, true}, // skipping at any angle below 80
        {{0, -8, 60}, kShotTopSpin, false},       // too slowly down
        {{0, -20.5f, 56.4f}, kShotTomahawk, false},
    };
    for (const auto& c : cases) {
        Pond course;
        course.StartHole({0, 0, 390});
        ShotWorld world = course.World();
        // Only 0.1 above the water at -0.5. Even the slowest case, 8 a second, falls 0.16 in one
        // step, so the first sample already shows the entry.
        ShotLaunch launch = Launch({3, -0.4f, -40}, c.velocity);
        launch.shotFlags = c.flags;
        SimulateShot(world, launch);
        const BallSample& first = *course.ball->GetSample(1);
        // The flags change the answer for one and the same velocity: top spin makes the 50 degree
        // entry skip, and the tomahawk sinks at 70 degrees, where a plain shot skips.
        EXPECT_EQ(first.event == kEventWaterSkip, c.skips) << c.velocity.y << " " << c.velocity.z << " " << c.flags;
        // Skipping or sinking, the surface recorded is water.
        EXPECT_EQ(first.surface, kSurfaceWater);
    }
}

TEST(Shot, ABallThatSinksRightAboveItsStartIsDroppedAtTheStart)
{
    Pond course;
    course.StartHole({0, 0, 390});
    ShotWorld world = course.World();
    // Straight up and back down: there is no way to search along.
    SimulateShot(world, Launch({3, -0.4f, -40}, {0, 8, 0}));
    EXPECT_TRUE(course.ball->lost);
    // The start is returned unchanged, with its own height of -0.4, and is not lifted to one
    // radius above some ground.
    EXPECT_EQ(course.world->dropPoint, (Vec3{3, -0.4f, -40}));
}

TEST(Shot, AFirstLandingInABunkerPlugsOrSettles)
{
    const struct {
        // Measured from the vertical, so 30 degrees is a steep fall and 60 a shallow one.
        float speed, degreesFromUp;
        bool stops;
        uint8_t sandLie;
    } cases[] = {
        {160, 30, true, 2},
        {120, 30, true, 1},
        {120, 60, false, 0}, // too shallow
        {40, 30, false, 0},  // too slow
    };
    for (const auto& c : cases) {
        SimCourse course;
        course.SetTerrain({GridMesh(-100, -100, 100, 100, 10, 10, Flat, kBunkerTexture)});
        course.StartHole({0, 0, 90});
        ShotWorld world = course.World();
        const float a = Radians(c.degreesFromUp);
        // For 160 at 30 degrees this gives about 139 down and 80 forward.
        const Vec3 v{0, -c.speed * sim::Cos(a), c.speed * sim::Sin(a)};
        // The ball starts so low that it lands in the first step: even 40 at 30 degrees falls 0.69
        // in 0.02 seconds.
        SimulateShot(world, Launch({0, 0.3f, 0}, v));
        const CBallState& ball = *course.ball;
        // A single sample means that the ball stopped where it landed; otherwise it bounces on and
        // records more.
        EXPECT_EQ(ball.sampleCount == 1, c.stops) << c.speed << " at " << c.degreesFromUp;
        // The sand lie tells how deep the ball sits: the speed of 160 gives 2, 120 gives 1, and a
        // ball that goes on leaves it at 0.
        EXPECT_EQ(course.world->sandLie, c.sandLie) << c.speed << " at " << c.degreesFromUp;
        if (c.stops) {
            EXPECT_EQ(ball.GetSample(1)->surface, kSurfaceSand);
        }
    }
}

TEST(Shot, ALauncherThrowsTheBallAlongItsAxes)
{
    SimCourse course;
    course.SetTerrain({GridMesh(-100, -100, 100, 100, 10, 10, Flat, kFairwayTexture)});
    CollisionObjectSource launcher = SimCourse::Object({BoxMesh({{-5, 0, 0}, {5, 10, 2}}, kLauncherTexture)});
    // The two numbers are the speeds added along the launcher's axes, first up and then forward.
    launcher.secondName = "10 20";
    course.AddObject(launcher);
    course.StartHole({0, 0, 90});
    ShotWorld world = course.World();
    ShotLaunch launch = Launch({0, 5, -10}, {0, 0, 30});
    launch.clubCategory = 0; // No lift.
    SimulateShot(world, launch);
    const CBallState& ball = *course.ball;

    int thrown = -1;
    // Ends at the first throw, so later contacts with the launcher cannot replace it.
    for (int i = 1; i <= ball.sampleCount && thrown < 0; ++i) {
        if (ball.GetSample(i)->event == kEventLauncher)
            thrown = i;
    }
    ASSERT_GT(thrown, 0) << "the launcher never caught the ball";
    // The launcher's axes are the world's: up (|v.y| + 10), forward (|v.z| + 20), of the velocity that reached it.
    const Vec3 before = ball.GetSample(thrown - 1)->velocity;
    const Vec3 v = ball.GetSample(thrown)->velocity;
    // One step of gravity, 34.295 x 0.02 = 0.69, acts before the throw. The sign is then dropped,
    // so a ball that reaches the launcher falling at 5 leaves it rising at 15.
    EXPECT_NEAR(v.y, sim::Abs(before.y - 34.2952957f * 0.02f) + 10, 0.05f);
    EXPECT_NEAR(v.z, sim::Abs(before.z) + 20, 0.05f);
    EXPECT_FLOAT_EQ(v.x, 0);
    // The throw changes the ball's velocity without listing the object among the contacts.
    EXPECT_EQ(course.world->CountObjectContacts(), 0) << "a launcher is no contact";
}

TEST(Shot, ABallDroppedOnAMovingRampRidesIt)
{
    SimCourse course;
    course.SetTerrain({GridMesh(-100, -100, 100, 100, 4, 4, Flat, kFairwayTexture)});
    HolePath rail;
    // The mover finds its path by this name: the ramp's second name below says "*node rail".
    rail.name = "rail";
    rail.points = {{0, 0, 0}, {20, 0, 0}};
    course.layout.paths.push_back(rail);
    // 10 x 10, rising 30 degrees toward +z, gliding along x.
    const float rise = 10 * 0.57735f;
    CollisionObjectSource ramp = SimCourse::Object(
        {QuadMesh({-5, 2, -5}, {-5, 2 + rise, 5}, {5, 2 + rise, 5}, {5, 2, -5}, kPlatformTexture)}, kObjectPathMover);
    // Set before AddObject, which takes the source with its path and speed.
    ramp.secondName = "*node rail *stand 0 *move 20";
    course.AddObject(ramp);
    course.StartHole({50, 0, 50});
    ShotWorld world = course.World();
    // The ramp's middle is at 2 + 5.77 / 2 = 4.89, so the ball starts just above it.
    ShotLaunch drop = Launch({0, 5.1f, 0}, {});
    drop.clubCategory = 0;
    SimulateShot(world, drop);
    const CBallState& ball = *course.ball;

    EXPECT_EQ(ball.motion, kBallAtRest);
    // The ramp is the only object, in row 0. A ball resting on the terrain would not name it.
    EXPECT_EQ(ball.objectRow, 0) << "it rests on no object";
    EXPECT_GE(ball.objectTriangle, 0);
    ASSERT_EQ(course.world->CountObjectContacts(), 1);
    EXPECT_EQ(course.world->contacts[0].objectKind, kObjectPathMover);
    // Resting on the ground would put the centre at kR. Higher than 4.89 means that it was carried
    // along on the ramp's upper half.
    EXPECT_GT(ball.position.y, 2 + rise / 2) << "it is not up on the ramp";
    EXPECT_FALSE(ball.lost);
}

TEST(Shot, TheSameShotInTwoWorldsRecordsTheSameSamples)
{
    // Everything that could make a difference, from the ground to the spin, is set in here, so
    // both courses go through the same calls in the same order.
    const auto play = [](SimCourse& course) {
        course.SetTerrain({GridMesh(
            -200, -200, 200, 400, 23, 31,
            [](float x, float z) { return 2 * sim::Sin(x * 0.05f) + sim::Cos(z * 0.03f); }, kFairwayTexture)});
        CollisionObjectSource wall = SimCourse::Object({BoxMesh({{-50, -5, 40}, {50, 8, 44}}, kWallTexture)});
        course.AddObject(wall);
        for (int i = 0; i < 6; ++i) {
            // The movers stand 25 units apart from z = -160 to -35, across the ball's line, so
            // their positions at each step can affect the shot.
            const float z = -160 + 25 * float(i);
            CollisionObjectSource mover = SimCourse::Object({BoxMesh({{-6, 2, z}, {6, 4, z + 3}}, kPlatformTexture)},
                                                            i % 2 ? kObjectRotator : kObjectAnimated);
            mover.animationLength = 1.7f;
            course.AddObject(mover);
        }
        course.StartHole({10, 0, 300});
        ShotWorld world = course.World();
        ShotLaunch launch = Launch({0, 3, -180}, {7, 35, 100});
        // With side, curve, back and lift spin all set, none of these terms drops out of the
        // flight.
        launch.sideSpin = 0.4f;
        launch.curveForce = 0.4f;
        launch.backSpin = 1.0f;
        launch.liftSpin = 1.2f;
        SimulateShot(world, launch);
    };
    // Two separate worlds: a value carried over from one shot to the next, such as the seed,
    // cannot hide in a shared one.
    SimCourse first, second;
    play(first);
    play(second);
    const CBallState& a = *first.ball;
    const CBallState& b = *second.ball;
    // A shot that ended after a few steps would match too easily to show anything.
    ASSERT_GT(a.sampleCount, 50);
    // -1 means that no sample differs, from the launch to the last.
    EXPECT_EQ(FirstDifferentSample(a, b), -1);
}

} // namespace
