// Scripted shots on hole 1 of the built sample course, through the course data's own loading and collision.
#include "engine/core/files/file_layer.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/tables/game_data_tables.h"
#include "platform/files.h"
#include "round/course/course_data.h"
#include "round/data/round_document.h"
#include "round/data/surface_classes.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/sim_math.h"
#include "round/sim/wind.h"
#include "support/gamedata/game_data_rig.h"
#include "support/sample/sample_folder.h"
#include "support/ui/ui_rig.h"
#include "tests/support/round_sim/sim_course.h"

#include "base/encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

const float kR = CBallState::kRadius;
const Vec3 kTee{96, 0, 224};
const Vec3 kPin{1132, 0, 232};

/// The meadow installed in a game folder of the test's own and mounted, its course record in the game state.
struct Meadow {
    Meadow()
    {
        ok = sample.Installed() && data.game.GetDataTables().Load();
        data.game.round.courseData = data.game.GetDataTables().FindCourse(MakeItemId(ItemType::Course, 0));
        ok = ok && data.game.round.courseData;
    }

    UiRig ui{""};
    SampleFolder sample; ///< After the rig, whose own archive it unmounts.
    GameDataRig data;
    bool ok = false;
};

/// Hole 1 of a round played in `game` loaded and handed to a world of its own, the cup at the first pin.
struct Hole {
    Hole(CGameInfo& game, const COptions& options)
    {
        round.TakeGame(game);
        course.SetOwner(&Resources());
        loaded = course.Load("meadow_01.gbin", &options);
        if (!loaded)
            return;
        course.AttachCollision(collision);
        HoleFacts facts = collision.Facts();
        facts.cup = collision.GetGroundHeight(kPin.x, 100, kPin.z, false);
        facts.teeSpot = collision.GetGroundHeight(kTee.x, 100, kTee.z, false);
        collision.SetHoleFacts(facts);
        collision.StartHole();
    }
    ~Hole() { course.Clear(); }

    Vec3 Ground(float x, float z) { return collision.GetGroundHeight(x, 100, z, false); }

    const CBallState& Play(const ShotLaunch& launch)
    {
        ShotWorld world{ball, collision};
        SimulateShot(world, launch);
        return ball;
    }

    RoundDocument round;
    CCourseData course{&round, nullptr};
    CBallState ball;
    CCourseCollision collision{ball};
    bool loaded = false;
};

int CountEvents(const CBallState& ball, uint8_t event)
{
    int count = 0;
    for (int i = 0; i <= ball.sampleCount; ++i)
        count += ball.GetSample(i)->event == event;
    return count;
}

const BallSample& Last(const CBallState& ball)
{
    return *ball.GetSample(ball.sampleCount);
}

TEST(SampleHoleShots, ADriveFromTheTeeFliesBouncesAndRollsToRestOnTheFairway)
{
    Meadow meadow;
    ASSERT_TRUE(meadow.ok);
    Hole hole{meadow.data.game, meadow.ui.Options()};
    ASSERT_TRUE(hole.loaded);
    const CBallState& ball = hole.Play(Launch(hole.Ground(kTee.x, kTee.z) + Vec3{0, kR, 0}, {120, 45, 0}));

    EXPECT_EQ(ball.motion, kBallAtRest);
    EXPECT_FALSE(ball.lost);
    EXPECT_EQ(ball.holed.GetInt(), 0);
    EXPECT_GT(ball.apexStep, 0);
    EXPECT_GT(ball.landingStep, ball.apexStep);
    EXPECT_GE(CountEvents(ball, kEventGround), 2) << "it did not bounce";
    EXPECT_GT(ball.rollStartStep, ball.landingStep) << "it did not roll";
    EXPECT_EQ(ball.sampleCount, 408);
    const Vec3 rest = Last(ball).position;
    EXPECT_NEAR(rest.x, 425.03f, 0.01f);
    EXPECT_NEAR(rest.z, 224.04f, 0.01f);
    EXPECT_LT(rest.x, kPin.x) << "it rests past the pin";
    EXPECT_NEAR(rest.y, hole.Ground(rest.x, rest.z).y + kR, 0.01f) << "it does not rest on the ground";
    EXPECT_EQ(hole.collision.GetLie(rest), static_cast<uint8_t>(SurfaceKind::Fairway));
}

TEST(SampleHoleShots, APuttFromNearThePinDropsInTheCup)
{
    Meadow meadow;
    ASSERT_TRUE(meadow.ok);
    Hole hole{meadow.data.game, meadow.ui.Options()};
    ASSERT_TRUE(hole.loaded);
    const Vec3 start = hole.Ground(kPin.x - 6, kPin.z) + Vec3{0, kR, 0};
    EXPECT_EQ(hole.collision.GetLie(start), static_cast<uint8_t>(SurfaceKind::Green));
    const CBallState& ball = hole.Play(Launch(start, {10, 0, 0}, kBallRolling));

    EXPECT_EQ(ball.holed.GetInt(), 1);
    EXPECT_EQ(ball.motion, kBallAtRest);
    EXPECT_EQ(ball.sampleCount, 49);
    EXPECT_GT(ball.cupEntryStep, 0);
    EXPECT_EQ(Last(ball).event, kEventCup);
    EXPECT_STREQ(Last(ball).Sound(), "공_홀인"_ko);
    EXPECT_LT(Last(ball).position.y, hole.collision.Facts().cup.y) << "the holed ball is not down in the cup";

    // Too soft, it stops short on the green.
    hole.Play(Launch(start, {4, 0, 0}, kBallRolling));
    EXPECT_EQ(ball.holed.GetInt(), 0);
    EXPECT_LT(Last(ball).position.x, kPin.x);
}

TEST(SampleHoleShots, AShotIntoThePondSinksAndGetsItsDropPoint)
{
    Meadow meadow;
    ASSERT_TRUE(meadow.ok);
    Hole hole{meadow.data.game, meadow.ui.Options()};
    ASSERT_TRUE(hole.loaded);
    const Vec3 start = hole.Ground(700, 150) + Vec3{0, kR, 0};
    const ShotLaunch shot = Launch(start, {72, 40, -12});

    // The pond is a hollow of water ground. Its water box belongs to the pond's water object, which the hole file
    // does not hold, so the rig lays it over the hollow, its top two units below the dry ground; without it the ball
    // just rests in the hollow.
    hole.Play(shot);
    EXPECT_FALSE(hole.ball.lost);
    const WaterBox pond{{{814, -20, 74}, {906, -2, 166}}, WaterBox::kPond};
    hole.collision.AddWaterBox(pond);
    const CBallState& ball = hole.Play(shot);

    EXPECT_TRUE(ball.lost);
    EXPECT_EQ(ball.hazardKind, WaterBox::kPond);
    EXPECT_EQ(ball.motion, kBallAtRest);
    EXPECT_EQ(Last(ball).surface, kSurfaceWater);
    EXPECT_STREQ(Last(ball).Sound(), "충돌_water"_ko);
    const Vec3 sunk = Last(ball).position;
    EXPECT_TRUE(pond.box.min.x < sunk.x && sunk.x < pond.box.max.x && pond.box.min.z < sunk.z &&
                sunk.z < pond.box.max.z);
    const Vec3 drop = hole.collision.dropPoint;
    std::printf("sank at %.3f %.3f %.3f after %d steps, dropped at %.3f %.3f %.3f\n", sunk.x, sunk.y, sunk.z,
                ball.sampleCount, drop.x, drop.y, drop.z);
    EXPECT_FALSE(pond.box.min.x < drop.x && drop.x < pond.box.max.x && pond.box.min.z < drop.z &&
                 drop.z < pond.box.max.z)
        << "the drop point is in the water";
    EXPECT_TRUE(start.x < drop.x && drop.x < sunk.x) << "the drop point is not between the start and the pond";
    EXPECT_NEAR(drop.x, 765.94f, 0.01f);
    EXPECT_NEAR(drop.z, 138.79f, 0.01f);
    EXPECT_NEAR(drop.y, hole.Ground(drop.x, drop.z).y + kR, 0.01f);
}

TEST(SampleHoleShots, TheSameShotInTwoWorldsRecordsTheSameSamples)
{
    Meadow meadow;
    ASSERT_TRUE(meadow.ok);
    Hole first{meadow.data.game, meadow.ui.Options()}, second{meadow.data.game, meadow.ui.Options()};
    ASSERT_TRUE(first.loaded && second.loaded);
    ShotLaunch launch = Launch(first.Ground(kTee.x, kTee.z) + Vec3{0, kR, 0}, {110, 42, 25});
    launch.sideSpin = 0.4f;
    launch.curveForce = 0.4f;
    launch.backSpin = 1.0f;
    launch.liftSpin = 1.2f;
    const CBallState& a = first.Play(launch);
    const CBallState& b = second.Play(launch);
    std::printf("curving drive: steps %d, rest %.3f %.3f %.3f\n", a.sampleCount, Last(a).position.x, Last(a).position.y,
                Last(a).position.z);
    ASSERT_GT(a.sampleCount, 100);
    EXPECT_EQ(FirstDifferentSample(a, b), -1);
}

int RowOf(const CCourseData& course, std::string_view model)
{
    for (size_t row = 0; row < course.Objects().size(); ++row) {
        if (course.Objects()[row].record.modelName.View() == model)
            return int(row);
    }
    return -1;
}

/// The mover of an object row.
const MovingObject* MoverOf(const CCourseCollision& world, int row)
{
    for (const MovingObject& mover : world.MovingObjects()) {
        if (mover.row == row)
            return &mover;
    }
    return nullptr;
}

/// Where an object stands in the step after the movers' clock reads `tick`, as a shot struck at that tick sees it.
Matrix43 PosedAt(CCourseCollision& world, int row, uint32_t tick)
{
    world.SetAnimationTicks(tick);
    world.StepMovingObjects(CCourseCollision::kStep, true);
    return world.ObjectWorld(row);
}

int FirstEvent(const CBallState& ball, uint8_t event)
{
    for (int i = 0; i <= ball.sampleCount; ++i) {
        if (ball.GetSample(i)->event == event)
            return i;
    }
    return -1;
}

/// A tick at which the platform has just reached the far end of its path, where it stands for a second or more.
uint32_t FarEndTick(CCourseCollision& world, int platform)
{
    uint32_t tick = 0;
    for (; tick < 600; ++tick) {
        if (PosedAt(world, platform, tick).translation.x > 419.99f &&
            PosedAt(world, platform, tick + 60).translation.x > 419.99f)
            break;
    }
    return tick;
}

TEST(SampleHoleShots, ABallDroppedOnThePlatformComesToRestOnItsDeck)
{
    Meadow meadow;
    ASSERT_TRUE(meadow.ok);
    Hole hole{meadow.data.game, meadow.ui.Options()};
    ASSERT_TRUE(hole.loaded);
    const int platform = RowOf(hole.course, "meadow_platform.pet");
    ASSERT_GE(platform, 0);
    const MovingObject* mover = MoverOf(hole.collision, platform);
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->kind, kObjectPathMover);
    // It shuttles along the path "lift", from (300, 300) to (420, 300): two seconds at each end, four between.
    EXPECT_FLOAT_EQ(mover->stand, 2);
    EXPECT_FLOAT_EQ(mover->move, 4);

    const uint32_t tick = FarEndTick(hole.collision, platform);
    ASSERT_LT(tick, 600u) << "the platform never reaches its far end";
    EXPECT_LT(PosedAt(hole.collision, platform, tick + 110).translation.x, 419.0f) << "it does not turn back";

    const Vec3 deck = PosedAt(hole.collision, platform, tick).translation;
    ShotLaunch drop = Launch(deck + Vec3{2, 4, 0}, {0, -1, 0});
    drop.strikeTick = tick;
    const CBallState& ball = hole.Play(drop);
    EXPECT_EQ(ball.motion, kBallAtRest);
    EXPECT_FALSE(ball.lost);
    ASSERT_GE(hole.collision.CountObjectContacts(), 1);
    EXPECT_EQ(hole.collision.contacts.back().objectRow, platform) << "its last contact is not the deck";
    EXPECT_EQ(hole.collision.contacts.back().objectKind, kObjectPathMover);
    const Vec3 rest = Last(ball).position;
    EXPECT_GT(rest.y, hole.Ground(rest.x, rest.z).y + 1) << "it is not up on the deck";
    EXPECT_NEAR(rest.x, drop.start.x, 1.0f);
}

TEST(SampleHoleShots, TheLauncherThrowsABallThatReachesItsPadUpAndForward)
{
    Meadow meadow;
    ASSERT_TRUE(meadow.ok);
    Hole hole{meadow.data.game, meadow.ui.Options()};
    ASSERT_TRUE(hole.loaded);
    const int launcher = RowOf(hole.course, "meadow_launcher.pet");
    ASSERT_GE(launcher, 0);
    const Vec3 pad = hole.collision.ObjectWorld(launcher).translation;

    const CBallState& ball = hole.Play(Launch(pad + Vec3{0, 12, 0}, {0, -1, 0}));
    const int thrown = FirstEvent(ball, kEventLauncher);
    ASSERT_GT(thrown, 0) << "the launcher never caught the ball";
    // Its second name "30 15": up by |v.y| + 30, forward (+z, its third axis) by |v.z| + 15.
    const Vec3 before = ball.GetSample(thrown - 1)->velocity;
    const Vec3 v = ball.GetSample(thrown)->velocity;
    EXPECT_GT(v.y, 30 + sim::Abs(before.y));
    EXPECT_NEAR(v.z, sim::Abs(before.z) + 15, 0.05f);
    EXPECT_EQ(hole.collision.CountObjectContacts(), 0) << "a launcher is no contact";
    EXPECT_EQ(ball.motion, kBallAtRest);
    const Vec3 rest = Last(ball).position;
    EXPECT_GT(rest.z, pad.z + 20) << "it was not thrown forward";
    EXPECT_NEAR(rest.x, pad.x, 0.01f);
}

TEST(SampleHoleShots, TheWindmillsSailsTurnWithTheWindAndStrikeABallThatMeetsThem)
{
    Meadow meadow;
    ASSERT_TRUE(meadow.ok);
    Hole hole{meadow.data.game, meadow.ui.Options()};
    ASSERT_TRUE(hole.loaded);
    const int windmill = RowOf(hole.course, "meadow_windmill.pet");
    ASSERT_GE(windmill, 0);
    const Vec3 hub = hole.collision.ObjectWorld(windmill).translation;
    // The sails face the tee; one arm reaches 14 units to each side of the hub, one up and down. A ball dropped just
    // before their face, ten units beside the hub, meets the level arm while they stand still.
    const Vec3 above{hub.x - 0.5f, hub.y + 4, hub.z + 10};
    const ShotLaunch drop = Launch(above, {0, -1, 0});

    const CBallState& ball = hole.Play(drop);
    ASSERT_GT(FirstEvent(ball, kEventObject), 0) << "the still sails did not stop the ball";
    EXPECT_EQ(hole.collision.contacts.front().objectKind, kObjectRotator);
    EXPECT_GT(ball.GetSample(FirstEvent(ball, kEventObject))->position.y, hub.y) << "it did not meet the level arm";

    // In a wind they turn; at a tick at which the arms lie diagonally the same drop falls between them.
    CWind wind(&hole.collision);
    wind.SetStrength(9);
    hole.collision.SetWind(&wind);
    const MovingObject* mover = MoverOf(hole.collision, windmill);
    ASSERT_NE(mover, nullptr);
    const float quarter = kPi / 2;
    uint32_t tick = 0;
    for (; tick < 2000; ++tick) {
        PosedAt(hole.collision, windmill, tick);
        const float a = mover->angle - sim::Floor(mover->angle / quarter) * quarter;
        if (sim::Abs(a - quarter / 2) < 0.05f)
            break;
    }
    ASSERT_LT(tick, 2000u) << "the sails do not turn";
    ShotLaunch between = drop;
    between.strikeTick = tick;
    hole.Play(between);
    EXPECT_EQ(FirstEvent(ball, kEventObject), -1) << "the turned sails still stop the ball";
    EXPECT_LT(Last(ball).position.y, hub.y - 14);
    hole.collision.SetWind(nullptr);
}

TEST(SampleHoleShots, ABallThatMeetsThePlatformsSteepRimRidesItDownAndLeavesItForTheGround)
{
    Meadow meadow;
    ASSERT_TRUE(meadow.ok);
    Hole hole{meadow.data.game, meadow.ui.Options()};
    ASSERT_TRUE(hole.loaded);
    const int platform = RowOf(hole.course, "meadow_platform.pet");
    ASSERT_GE(platform, 0);
    const uint32_t tick = FarEndTick(hole.collision, platform);
    ASSERT_LT(tick, 600u);
    const Vec3 deck = PosedAt(hole.collision, platform, tick).translation;

    // Dropped gently just inside the deck's edge, where it curves down steeply.
    ShotLaunch drop = Launch(deck + Vec3{11.35f, 1.6f, 0.3f}, {0, -1, 0});
    drop.strikeTick = tick;
    const CBallState& ball = hole.Play(drop);

    // While it rides a triangle its velocity keeps nothing along the triangle's normal: the longest such run of free
    // steps after a contact with the platform is the ride.
    int rideStart = -1, rideLength = 0;
    for (int i = 1; i <= ball.sampleCount; ++i) {
        const BallSample& contact = *ball.GetSample(i);
        if (contact.event != kEventObject)
            continue;
        int length = 0;
        for (int j = i + 1; j <= ball.sampleCount; ++j) {
            const BallSample& next = *ball.GetSample(j);
            const float speed = next.velocity.Length();
            if (next.event != kEventNone || next.motion != kBallAirborne || speed < 0.5f ||
                sim::Abs(Vec3::Dot(next.velocity, contact.normal)) > 0.001f * speed)
                break;
            ++length;
        }
        if (length > rideLength) {
            rideStart = i;
            rideLength = length;
        }
    }
    ASSERT_GE(rideLength, 5) << "the ball never rode the platform";
    const auto contact = std::find_if(hole.collision.contacts.begin(), hole.collision.contacts.end(),
                                      [&](const ContactRecord& c) { return c.step == rideStart; });
    ASSERT_NE(contact, hole.collision.contacts.end());
    EXPECT_EQ(contact->objectRow, platform);
    EXPECT_EQ(contact->objectKind, kObjectPathMover);
    const BallSample& first = *ball.GetSample(rideStart + 1);
    const BallSample& last = *ball.GetSample(rideStart + rideLength);
    EXPECT_GT(last.velocity.Length(), first.velocity.Length()) << "it does not slide down the rim";
    EXPECT_GT(last.position.x, first.position.x) << "it does not slide outward";
    EXPECT_LT(last.position.y, first.position.y);

    EXPECT_EQ(ball.motion, kBallAtRest);
    EXPECT_FALSE(ball.lost);
    const Vec3 rest = Last(ball).position;
    EXPECT_GT(rest.x, deck.x + 12) << "it did not leave the deck";
    EXPECT_NEAR(rest.y, hole.Ground(rest.x, rest.z).y + kR, 0.01f) << "it does not rest on the ground";
}

TEST(SampleHoleShots, TheThingsOnTheHoleMeetTheBallWithTheClassesOfTheirPaints)
{
    Meadow meadow;
    ASSERT_TRUE(meadow.ok);
    Hole hole{meadow.data.game, meadow.ui.Options()};
    ASSERT_TRUE(hole.loaded);
    // A flat-painted thing whose paint the hole did not list would take the first texture's class, the out of
    // bounds ground of the meadow.
    const struct {
        const char* model;
        float above; ///< The drop's height over the ground at the thing's place.
        const char* sound;
    } kThings[] = {
        {"meadow_rock.pet", 12, "ball_object"},
        {"meadow_tree.pet", 30, "ball_wood"},
        {"meadow_windmill_tower.pet", 45, "ball_object"},
    };
    for (const auto& thing : kThings) {
        SCOPED_TRACE(thing.model);
        const int row = RowOf(hole.course, thing.model);
        ASSERT_GE(row, 0);
        const Vec3 at = hole.collision.ObjectWorld(row).translation;
        const CBallState& ball =
            hole.Play(Launch(hole.Ground(at.x + 0.5f, at.z) + Vec3{0, thing.above, 0}, {0, -1, 0}));
        const int struck = FirstEvent(ball, kEventObject);
        ASSERT_GT(struck, 0) << "the ball fell past it";
        ASSERT_FALSE(hole.collision.contacts.empty());
        EXPECT_EQ(hole.collision.contacts.front().objectRow, row);
        // The out of bounds ground sounds "ball_rough".
        EXPECT_STREQ(ball.GetSample(struck)->Sound(), thing.sound);
    }
}

TEST(SampleHoleShots, ATreesTrunkLetsTheBallByWhereItsCrownWouldStopIt)
{
    Meadow meadow;
    ASSERT_TRUE(meadow.ok);
    Hole hole{meadow.data.game, meadow.ui.Options()};
    ASSERT_TRUE(hole.loaded);
    // The tree's frame "abv_crown" holds what the ball hits of it; the trunk below is only drawn.
    const int tree = RowOf(hole.course, "meadow_tree.pet");
    ASSERT_GE(tree, 0);
    const Vec3 at = hole.collision.ObjectWorld(tree).translation;
    const float ground = hole.Ground(at.x, at.z).y;
    const struct {
        float height;
        bool struck;
    } kCases[] = {{2, false}, {16, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.height);
        const CBallState& ball = hole.Play(Launch({at.x - 10, ground + c.height, at.z}, {40, 0, 0}));
        const int struck = FirstEvent(ball, kEventObject);
        EXPECT_EQ(struck > 0, c.struck);
        if (struck > 0) {
            EXPECT_EQ(hole.collision.contacts.front().objectRow, tree);
        }
    }
}

} // namespace
