#include "round/sim/hole_route.h"

#include "round/data/round_document.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// A ball at the origin, a pin far up +z, and a world without ground: the ball's spot is the tee spot until the
/// hole's first shot. The driver carries 230 yards, 736 units.
struct RouteRig {
    RouteRig()
    {
        round.AllocPlayers(1);
        round.AllocHoles();
        round.holeNumber = 1;
        round.CurrentHole()->pinPosition = {0, 5, 1500};
        round.CurrentHole()->par = 4;
        HoleFacts facts;
        facts.teeSpot = {0, 0, 0};
        world.SetHoleFacts(facts);
        clubs.distanceCategory = 4;
    }

    TestRound round;
    CBallState ball;
    CCourseCollision world{ball};
    CClubSet clubs{&world, &round};
    CHoleRoute route{world, clubs, round};
};

constexpr float kDrive = 230 * 3.2f;

TEST(HoleRoute, TheAimPointIsWhereTheCarryCrossesTheRoute)
{
    RouteRig rig;
    // Straight up z: the circle crosses the first segment at the club's carry, at height 0.
    rig.route.points = {{0, 0, -100}, {0, 0, 1000}, {0, 0, 1500}};
    Vec3 aim = rig.route.GetAimPoint("1W");
    EXPECT_FLOAT_EQ(aim.x, 0);
    EXPECT_FLOAT_EQ(aim.y, 0);
    EXPECT_NEAR(aim.z, kDrive, 1e-3f);

    // A segment across: x from the circle, on the segment.
    rig.route.points = {{0, 0, 600}, {1000, 0, 600}, {0, 0, 1500}};
    aim = rig.route.GetAimPoint("1W");
    EXPECT_NEAR(aim.x, std::sqrt(kDrive * kDrive - 600 * 600), 1e-2f);
    EXPECT_FLOAT_EQ(aim.z, 600);

    // Within the club's reach of the pin, or near the pin: the pin.
    rig.route.points = {{0, 0, -100}, {0, 0, 1000}, {0, 0, 1500}};
    EXPECT_EQ(rig.route.GetAimPoint("1W").z, kDrive);
    rig.clubs.distanceCategory = 3;
    EXPECT_EQ(rig.route.GetAimPoint("1W"), (Vec3{0, 5, 1500}));
    rig.clubs.distanceCategory = 4;
    rig.round.CurrentHole()->pinPosition = {0, 5, kDrive + 90};
    EXPECT_EQ(rig.route.GetAimPoint("1W"), (Vec3{0, 5, kDrive + 90}));
}

TEST(HoleRoute, ACrossingBehindTheBallOrNoneGivesThePin)
{
    RouteRig rig;
    rig.route.points = {{0, 0, -100}, {0, 0, -1000}};
    EXPECT_EQ(rig.route.GetAimPoint("1W"), (Vec3{0, 5, 1500}));
    rig.route.points = {{2000, 0, 0}, {2000, 0, 1000}};
    EXPECT_EQ(rig.route.GetAimPoint("1W"), (Vec3{0, 5, 1500}));
    rig.route.points = {{0, 0, 100}};
    EXPECT_EQ(rig.route.GetAimPoint("1W"), (Vec3{0, 5, 1500}));
}

TEST(HoleRoute, TheClubInHandOnTheTeeOfALongHoleFollowsTheRoute)
{
    RouteRig rig;
    rig.route.points = {{0, 0, -100}, {0, 0, 1000}, {0, 0, 1500}};
    rig.round.CurrentHole()->pinPosition = {0, 5, kDrive + 20}; // within 32 units beyond the carry
    EXPECT_EQ(rig.route.GetAimPoint(), (Vec3{0, 5, kDrive + 20}));
    rig.round.CurrentHole()->par = 5;
    EXPECT_NEAR(rig.route.GetAimPoint().z, kDrive, 1e-3f);
    rig.ball.position = {0, 0, 1}; // off the tee spot
    EXPECT_EQ(rig.route.GetAimPoint(), (Vec3{0, 5, kDrive + 20}));
}

TEST(HoleRoute, ACircleThatOnlyTouchesASegmentGivesTheTouchingPoint)
{
    RouteRig rig;
    // Rounding takes the radicand just below 0: the crossing is the touching point, not NaN.
    rig.route.points = {{-500, 0, 736.0001f}, {500, 0, 736.0001f}};
    const Vec3 touch = rig.route.CircleCrossing(0, 736);
    EXPECT_FLOAT_EQ(touch.x, 0);
    EXPECT_FLOAT_EQ(touch.z, 736.0001f);
    rig.route.points = {{10, 0, -100}, {10, 0, 100}};
    const Vec3 along = rig.route.CircleCrossing(0, 5);
    EXPECT_EQ(along.x, 10);
    EXPECT_EQ(along.z, 0);
}

TEST(HoleRoute, ThePointSearchFallsBackToTheShootersSafePlace)
{
    RouteRig rig;
    rig.ball.position = {0, 0, 50};
    rig.route.points = {{0, 0, 0}, {0, 0, 1000}};
    rig.round.players[0].teePosition = {7, 8, 9};
    // No ground: the search meets it at once.
    EXPECT_EQ(rig.route.FindNearestPoint({300, 0, 300}), CHoleRoute::kNoGround);
    EXPECT_EQ(rig.route.foundPoint, (Vec3{7, 8, 9}));
    // The tee spot is in play: nothing changes.
    rig.route.foundPoint = {1, 1, 1};
    EXPECT_EQ(rig.route.FindNearestPoint({0, 0, 0}), CHoleRoute::kInPlay);
    EXPECT_EQ(rig.route.foundPoint, (Vec3{1, 1, 1}));
    // A segment without fairway gives its end.
    EXPECT_EQ(rig.route.NearestFairwayOnSegment(0), (Vec3{0, 0, 1000}));
}

} // namespace
