/*
 * Checks how an automatic player's next shot is prepared: what the last shot's outcome means,
 * which club is taken, where it aims and how hard it hits. CaptureBallState reads the ball and the
 * contacts into a situation, Prepare turns that into club, aim and power, and ClassifyShot writes
 * the marks and grade of the pretended swing to the round. Most tests set the situation and inputs
 * by hand and call one of these steps alone. Distances are in units, 3.2 to the yard.
 */
#include "round/sim/shot_setup.h"

#include "base/random.h"
#include "round/data/round_document.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/wind.h"
#include "support/round_sim/sim_course.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// One automatic player on hole 1 of a world without ground, the pin at the origin, no route and no wind.
struct SetupRig {
    SetupRig()
    {
        round.AllocPlayers(1);
        round.AllocHoles();
        round.holeNumber = 1;
        round.CurrentHole()->pinPosition = {};
        HoleFacts facts;
        facts.beforeFirstShot = false;
        world.SetHoleFacts(facts);
    }

    // The order of these members matters: they are constructed as declared, and each one takes
    // references or pointers to those above it.
    TestRound round;
    CBallState ball;
    CCourseCollision world{ball};
    CClubSet clubs{&world, &round};
    CWind wind{nullptr, &round};
    CShotSetup setup{world, clubs, wind, round};
};

TEST(ShotSetup, TheLastShotDecidesTheSituation)
{
    struct Case {
        bool lost;
        uint8_t standable;
        int objectContacts;
        int32_t hazard;
        int situation;
    };
    // The rows fix the order of the checks. Too few stances outranks a hit object, and a hit
    // object outranks the hazard. A lost ball skips the stance check, or the third row with 0
    // stances would be fresh. Four directions are just enough, and hazards 2 and 3 both mean
    // water.
    const Case cases[] = {
        {false, 3, 1, 2, CShotSetup::kFresh}, // unplayable: fewer than four directions to stand in
        {false, 8, 1, 2, CShotSetup::kHitObject}, {true, 0, 0, 2, CShotSetup::kWater},
        {false, 4, 0, 3, CShotSetup::kWater},     {false, 4, 0, 1, CShotSetup::kSea},
        {false, 4, 0, 0, CShotSetup::kOrdinary},
    };
    for (const Case& c : cases) {
        SetupRig rig;
        rig.ball.sampleCount = 0;
        // The captured position has to come from this recorded sample; ball.position is not set
        // here.
        rig.ball.GetSample(0)->position = {3, 4, 5};
        rig.ball.lost = c.lost;
        rig.ball.stanceCount = c.standable;
        rig.ball.hazardKind = c.hazard;
        rig.ball.sideSpin = 0.5f;
        rig.ball.backSpin = -0.25f;
        for (int i = 0; i < c.objectContacts; ++i)
            rig.world.contacts.push_back(ContactRecord{.objectRow = 2});
        rig.world.contacts.push_back(ContactRecord{}); // the terrain does not count
        rig.setup.CaptureBallState();
        EXPECT_EQ(rig.setup.situation, c.situation) << int(c.standable) << " " << c.hazard;
        EXPECT_EQ(rig.setup.capturedPosition, (Vec3{3, 4, 5}));
        // A fresh start forgets the last shot's spin, while the other situations carry it over.
        const bool fresh = c.situation == CShotSetup::kFresh;
        EXPECT_EQ(rig.setup.sideSpinCopy, fresh ? 0 : 0.5f);
        EXPECT_EQ(rig.setup.backSpinCopy, fresh ? 0 : -0.25f);
    }
}

TEST(ShotSetup, ThePretendedSwingIsGradedByItsImpactMark)
{
    SetupRig rig;
    // With the base at 140, an offset below 2 gives grade 4, below the scaled 5 grade 3 and below
    // the padded 15 grade 2. The marks stay within 10 of 140, so grade 1 cannot occur in the loop.
    rig.clubs.powerRange = 5; // scaled 5, padded 15
    rig.round.impactBase = 140;
    rig.setup.power = 0.5f;
    // A fixed seed makes the 300 draws repeat from run to run, so the check that grades 2, 3 and 4
    // all turn up cannot fail by chance.
    SeedRandom(11);
    bool seen[5] = {};
    for (int i = 0; i < 300; ++i) {
        rig.setup.ClassifyShot(rig.round);
        const float offset = std::fabs(rig.round.impactMark - 140);
        ASSERT_LT(offset, 10.0f);
        const int grade = offset < 2 ? 4 : offset < 5 ? 3 : 2;
        ASSERT_EQ(rig.round.gauge.impactGrade, grade) << rig.round.impactMark;
        seen[grade] = true;
    }
    EXPECT_TRUE(seen[2] && seen[3] && seen[4]);
    // Half power gives 320 and full power 500 below, which both fit 140 + 360 * power.
    EXPECT_EQ(rig.round.powerMark, 320);
    EXPECT_EQ(rig.round.gauge.impactFlag, 0);

    rig.setup.power = 1.0f;
    // The mark is still drawn around 140, not around the base: 130 to 150 lies 20 to 40 from 170.
    // That is beyond the padded 15, so the flag is set as well.
    rig.round.impactBase = 170; // 20 to 40 off: the worst grade
    rig.setup.ClassifyShot(rig.round);
    EXPECT_EQ(rig.round.powerMark, 500);
    EXPECT_EQ(rig.round.gauge.impactFlag, 1);
    EXPECT_EQ(rig.round.gauge.impactGrade, 1);
}

TEST(ShotSetup, AShotThatHitAnObjectTakesAShorterClub)
{
    struct Case {
        uint8_t retries;
        int from, to;
    };
    // A higher index is a shorter club. The step is two clubs for a penalty count of 0 or 1 and
    // three for 2. It stops at 12: from 11, two clubs more would be 13.
    for (const Case& c : {Case{0, 5, 7}, Case{1, 5, 7}, Case{2, 5, 8}, Case{0, 11, 12}}) {
        SetupRig rig;
        rig.round.players[0].penaltyCount = c.retries;
        rig.setup.situation = CShotSetup::kHitObject;
        rig.setup.clubIndex = c.from;
        rig.setup.Prepare(rig.round);
        EXPECT_EQ(rig.setup.clubIndex, c.to) << int(c.retries) << " " << c.from;
        EXPECT_EQ(rig.clubs.currentIndex, c.to);
        EXPECT_EQ(rig.setup.aimPoint, (Vec3{})); // no route: the pin
    }
}

TEST(ShotSetup, AnOrdinaryShotCorrectsTheAimByTheLastMiss)
{
    SetupRig rig;
    rig.ball.position = {0, 0, -1000};
    rig.setup.situation = CShotSetup::kOrdinary;
    rig.setup.clubIndex = 5; // 4I, 160 yards
    rig.setup.aimPoint = {0, 0, 0};
    rig.setup.capturedPosition = {100, 0, 0}; // it went 100 to the right of the aim
    rig.setup.power = 0.75f;
    rig.setup.Prepare(rig.round);

    // The miss of 100 to +x is mirrored about the target, so the new direction runs from the ball
    // to (-100, 0, 0). The aim point lies on it at the club's carry of 512 units, about (-50.9, 0,
    // -490.5), not at the pin.
    const Vec3 expected = Vec3{-100, 0, 1000}.Normalized() * (160 * 3.2f);
    EXPECT_NEAR(rig.setup.aimPoint.x, expected.x, 1e-2f);
    EXPECT_NEAR(rig.setup.aimPoint.z, -1000 + expected.z, 1e-2f);
    // The angle is positive although the aim turns towards -x: 100 across over 1000 ahead gives
    // atan(0.1), about 0.0997.
    EXPECT_NEAR(rig.setup.aimAngle, std::atan(0.1f), 1e-5f);
    EXPECT_EQ(rig.clubs.Current().name.View(), "4I");
    EXPECT_EQ(rig.setup.power, 0.75f); // no final aiming
}

TEST(ShotSetup, APuttAimsAtThePinWithThePowerOfItsLength)
{
    SetupRig rig;
    rig.ball.position = {0, 0, -32}; // ten yards: the long putter carries 20
    rig.ball.lie = 2;
    rig.setup.Prepare(rig.round);
    EXPECT_EQ(rig.clubs.Current().name.View(), "1PT");
    // The aim point gives only the direction: it lies one unit from the ball towards the pin. The
    // length is in the power, 10 yards of the putter's 20, or 0.5.
    EXPECT_NEAR(rig.setup.aimPoint.z, -31, 1e-5f);
    EXPECT_NEAR(rig.setup.aimPoint.x, 0, 1e-5f);
    EXPECT_FLOAT_EQ(rig.setup.power, 0.5f);
    EXPECT_EQ(rig.setup.GetPuttSlope(), (Vec3{})); // no ground, no slope
    // Preparing a putt has to leave each club's weight at 1.
    for (int i = 0; i < int(CClubSet::kClubs); ++i)
        EXPECT_EQ(rig.clubs.GetClubByIndex(i)->choiceWeight, 1.0f);
}

TEST(ShotSetup, AWallCloseBeforeTheBallTakesAHigherClubAndAFreeRiseKeepsTheDriver)
{
    for (const bool wall : {false, true}) {
        SimCourse course;
        course.SetTerrain({GridMesh(
            -200, -1200, 200, 200, 4, 14, [](float, float) { return 0.0f; }, kFairwayTexture)});
        // The wall's near face stands 10 units in front of the ball and is 200 high, so a shot at
        // the pin meets it early in its rise.
        if (wall)
            course.AddObject(SimCourse::Object({BoxMesh({{-50, 0, -990}, {50, 200, -985}}, kWallTexture)}));
        TestRound round;
        round.AllocPlayers(1);
        round.AllocHoles();
        round.CurrentHole()->pinPosition = {0, 0.5f, 0};
        CClubSet clubs{course.world.get(), &round};
        CWind wind{nullptr, &round};
        CShotSetup setup{*course.world, clubs, wind, round};
        // The pin is 1000 units or 312.5 yards away, beyond the driver's 230. Unblocked, the aim
        // therefore stops at the carry, 736 units ahead at about z = -264. The ball's centre is
        // one radius up, so that it rests on the ground.
        course.ball->position = {0, CBallState::kRadius, -1000}; // over 300 yards: the driver

        setup.Prepare(round);
        const Vec3 ball = course.ball->position;
        if (wall) { // blocked within a third of the rise: three clubs higher, aimed at the pin, and blocked still
            EXPECT_EQ(setup.clubIndex, 3);
            EXPECT_EQ(clubs.Current().name.View(), "2I");
            EXPECT_NEAR(setup.aimPoint.z, 0, 1e-3f);
        } else {
            EXPECT_EQ(setup.clubIndex, 0);
            EXPECT_NEAR(setup.aimPoint.z, ball.z + 230 * 3.2f, 1e-2f);
        }
        EXPECT_FLOAT_EQ(setup.power, 1.0f) << wall;
    }
}

} // namespace
