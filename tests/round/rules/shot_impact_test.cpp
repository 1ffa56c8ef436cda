/*
 * Strikes balls on a small generated hole and checks the launch, the flight and the place and
 * result the shot ends with. Facts turns a power ratio into a gauge reading, and Hole::Play sends
 * it through RunImpact, which leaves the flight's samples in the hole's ball and returns the rest,
 * so the tests read both. Tests of a single stage call ComputeImpactLaunch or ResolveShotRest
 * directly; they must then select the club or fill the ball's samples themselves, since Play is
 * not there to do it.
 */
#include "round/rules/shot_impact.h"

#include "round/sim/club_set.h"
#include "round/sim/sim_math.h"
#include "tests/support/round_sim/sim_course.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The flat ground is at height 0, so a ball lying on it has its centre at y = kR; the start
// positions below rely on that.
const float kR = CBallState::kRadius;
constexpr float kPi = 3.14159265f;

/// A hole along +z: a bunker and the fairway, the green around the cup at (0, 0, 450), then a fairway with a pond
/// between z 600 and 700. The ground ends at x -300 and 300.
struct Hole : SimCourse {
    CClubSet clubs;

    // The base SimCourse is constructed before the members, so world already exists when clubs
    // takes its pointer.
    Hole() : clubs(world.get())
    {
        const auto flat = [](float, float) { return 0.0f; };
        // The bunker is the strip from x -300 to -250, which is why the starts at x -275 lie in
        // sand. The pond's depth test is strict, so the ground at exactly x 60 or z 700 stays at
        // 0.
        SetTerrain({GridMesh(-300, -300, -250, 400, 5, 70, flat, kBunkerTexture),
                    GridMesh(-250, -300, 300, 400, 55, 70, flat, kFairwayTexture),
                    GridMesh(-300, 400, 300, 500, 60, 20, flat, kGreenTexture),
                    GridMesh(
                        -300, 500, 300, 900, 60, 40,
                        [](float x, float z) { return x > -60 && x < 60 && z > 600 && z < 700 ? -3.0f : 0.0f; },
                        kFairwayTexture)});
        // The box reaches 10 units past the basin on each side, but its top is at -0.5, below the
        // bank at 0, so a ball on the bank is not in the water while one on the bottom at -3 is.
        world->AddWaterBox({{{-70, -4, 590}, {70, -0.5f, 710}}, WaterBox::kPond});
        StartHole({0, 0, 450}, {{-300, -1, 400}, {300, 1, 500}});
        clubs.powerRange = 12;
    }

    // The stance argument is the count reported for whatever position is asked about; 0 means the
    // player can stand nowhere, which makes a rest unplayable.
    ShotRest Play(int club, const ImpactFacts& facts, uint8_t stance = 3)
    {
        // Select first: the distance category set next depends on the kind of the selected club, 0
        // for a putter and 4 for the others.
        clubs.SelectClub(club);
        clubs.distanceCategory = clubs.GetCurrentClubKind() == ClubKind::Putter ? 0 : 4;
        ShotWorld shot = World();
        return RunImpact(shot, clubs, nullptr, facts, [stance](const Vec3&) { return stance; });
    }
};

// The ratio is the share of the gauge above its start line, and launch speed goes with its square
// root: a ratio of 0.25 gives half the club's speed.
ImpactFacts Facts(const Vec3& start, float ratio, float yaw = 0)
{
    return {.start = start, .yaw = yaw, .gaugePower = kGaugeStart + kGaugeLength * ratio};
}

TEST(ShotImpact, TheSameLaunchOnTwoWorldsGivesTheSameFlight)
{
    const struct {
        int club;
        float ratio;
        int32_t grade;
        float impact, sideSpin, backSpin;
        uint32_t flags;
        Vec3 start;
    } rows[] = {
        {0, 1.0f, 4, 145, 0, 0, 0, {0, kR, -250}},
        {0, 0.9f, 3, 152, 0.4f, 1, 0, {0, kR, -250}},
        {0, 1.0f, 4, 145, -0.5f, 0, kShotCobra, {0, kR, -250}},
        {4, 0.8f, 2, 165, 0, 0, 0, {20, kR, -200}},
        {8, 0.6f, 4, 145, 1.0f, -1, kShotTomahawk, {-275, kR, -100}}, // From the bunker.
        {11, 0.4f, 1, 125, 0, 0, 0, {0, kR, -100}},
        {12, 0.5f, 3, 132, -0.3f, 1.5f, kShotBackSpin, {-275, kR, 0}},
        {13, 0.1f, 4, 140, 0, 0, 0, {30, kR, 430}},
    };
    for (const auto& row : rows) {
        ImpactFacts facts = Facts(row.start, row.ratio, 0.1f);
        facts.grade = row.grade;
        facts.gaugeImpact = row.impact;
        facts.idealImpact = 145;
        facts.sideSpin = row.sideSpin;
        facts.backSpin = row.backSpin;
        facts.shotFlags = row.flags;
        // Only the rows with the tomahawk or cobra flag arm the power shot; the back spin row
        // stays unarmed although its flags are not 0.
        facts.powerShotArmed = row.flags & (kShotTomahawk | kShotCobra);
        facts.powerStat = 20;
        facts.strikeTick = 400;
        Hole first, second;
        const ShotRest a = first.Play(row.club, facts);
        const ShotRest b = second.Play(row.club, facts);
        // Without this check two flights with no samples would compare as equal and the row would
        // prove nothing.
        ASSERT_GT(first.ball->sampleCount, 0) << row.club;
        EXPECT_EQ(FirstDifferentSample(*first.ball, *second.ball), -1) << row.club;
        EXPECT_EQ(a.result, b.result);
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(first.ball->position, first.ball->GetSample(0)->position) << "the ball waits at sample 0";
    }
}

TEST(ShotImpact, APerfectFullDriveLeavesAtTheClubsPowerTimesTheLie)
{
    Hole hole;
    hole.clubs.SelectClub(0);
    const float power = hole.clubs.GetCurrentClubPower();
    const float lie = hole.world->GetLiePowerMaxAt({0, kR, -250});
    ImpactFacts facts = Facts({0, kR, -250}, 1.0f);
    const ImpactLaunch plain = ComputeImpactLaunch(facts, hole.clubs, *hole.world);
    // The lie factor stands under the root as the power ratio does: a lie of 0.81 would leave 0.9
    // of the club's power.
    EXPECT_NEAR(plain.launch.velocity.Length(), std::sqrt(lie) * power, 0.01f);
    EXPECT_NEAR(plain.launch.velocity.y / plain.launch.velocity.Length(), sim::Sin(hole.clubs.GetClubLoft()), 1e-5f);
    EXPECT_EQ(plain.side, 0);

    facts.shotFlags = kShotTomahawk;
    // Only the shot flag differs from the plain launch, so the factor 1.3 comes from the flag and
    // not from the gauge.
    EXPECT_NEAR(ComputeImpactLaunch(facts, hole.clubs, *hole.world).launch.velocity.Length(),
                1.3f * std::sqrt(lie) * power, 0.01f);

    facts.shotFlags = 0;
    facts.gaugePower = 100; // Under the start line: no square root of a negative ratio.
    const Vec3 none = ComputeImpactLaunch(facts, hole.clubs, *hole.world).launch.velocity;
    EXPECT_FALSE(std::isnan(none.x) || std::isnan(none.y) || std::isnan(none.z));
    EXPECT_EQ(none.Length(), 0);
}

TEST(ShotImpact, ABadImpactWithAWoodPastTheIdealPointLeavesTheBall)
{
    Hole hole;
    ImpactFacts facts = Facts({0, kR, -250}, 1.0f);
    // The grade stays 1 for both halves of the test. The impact lies 45 above the ideal point here
    // and 25 below it in the second half, and the side decides with the club what the bad hit
    // does.
    facts.grade = 1;
    facts.gaugeImpact = 190;
    facts.idealImpact = 145;
    const ShotRest rest = hole.Play(0, facts);
    EXPECT_EQ(hole.ball->sampleCount, 0);
    EXPECT_EQ(rest.position, (Vec3{0, kR, -250}));

    facts.gaugeImpact = 120; // An iron before it pops up.
    hole.clubs.SelectClub(5);
    const ShotLaunch pop = ComputeImpactLaunch(facts, hole.clubs, *hole.world).launch;
    // The pop-up has a fixed speed of 50 at 80 degrees, although the gauge was full: its upward
    // part is 50 * sin 80, about 49.2.
    EXPECT_NEAR(pop.velocity.Length(), 50, 1e-3f);
    EXPECT_NEAR(pop.velocity.y, 50 * sim::Sin(80 * kPi / 180), 1e-3f);
}

TEST(ShotImpact, TheShotEndsOnTheFairwayTheGreenInTheWaterOutOrInTheHole)
{
    // Each case plays on a hole of its own, so no samples, hazard or lost mark from an earlier
    // shot can colour the result.
    Hole fairway;
    const ShotRest onFairway = fairway.Play(10, Facts({0, kR, -250}, 0.3f));
    EXPECT_EQ(onFairway.result, kShotPlayable);
    EXPECT_EQ(fairway.world->GetLie(onFairway.position), uint8_t(SurfaceKind::Fairway));
    EXPECT_GT(onFairway.position.z, -200);
    EXPECT_TRUE(onFairway.safe);

    Hole green;
    // Yaw 0 aims along +z and a quarter turn of +kPi / 2 aims along -x, so this putt runs across
    // the green and stays clear of the cup.
    const ShotRest onGreen = green.Play(13, Facts({0, kR, 420}, 0.05f, kPi / 2));
    EXPECT_EQ(onGreen.result, kShotPlayable);
    EXPECT_EQ(green.world->GetLie(onGreen.position), uint8_t(SurfaceKind::Green));
    EXPECT_LT(onGreen.position.x, -1) << "the putt went along its aim, to -x";

    Hole water;
    const ShotRest inWater = water.Play(11, Facts({0, kR, 520}, 0.3f));
    EXPECT_EQ(inWater.result, kShotPenalty);
    EXPECT_EQ(water.ball->hazardKind, WaterBox::kPond);
    // A ball in the water goes to the drop point, unlike the ball out of bounds below, which
    // returns to its start.
    EXPECT_EQ(inWater.position, water.world->dropPoint);
    EXPECT_TRUE(inWater.lieReset);

    Hole out;
    // The negative quarter turn aims along +x; from x 200 the ground ends after 100 more units.
    const ShotRest offCourse = out.Play(10, Facts({200, kR, 0}, 0.4f, -kPi / 2));
    EXPECT_EQ(offCourse.result, kShotPenalty);
    EXPECT_EQ(offCourse.position, (Vec3{200, kR, 0})) << "out of bounds plays again from the start";

    Hole cup;
    cup.clubs.SelectClub(13);
    const float p = cup.clubs.GetCurrentClubPower();
    // Squaring 10 / p undoes the root in the launch, so the putt starts at about 10 whatever the
    // club's power: with p = 40 the ratio is 0.0625 and 0.25 * 40 = 10. The cup is 5 units ahead.
    const ShotRest holed = cup.Play(13, Facts({0, kR, 445}, (10 / p) * (10 / p)));
    EXPECT_EQ(holed.result, kShotHoled) << "a holed ball is not out of bounds below the ground";
    EXPECT_EQ(cup.ball->holed.GetInt(), 1);

    Hole stuck;
    // This is the same shot as the fairway case above; only the stance count of 0 turns playable
    // into unplayable.
    EXPECT_EQ(stuck.Play(10, Facts({0, kR, -250}, 0.3f), 0).result, kShotUnplayable);
}

TEST(ShotImpact, ABallThatComesToLieOverWaterIsPlayedAgainFromItsStart)
{
    // A rest over the pond that the flight did not mark as a water entry, as a flight cut short at its step limit
    // leaves it.
    Hole hole;
    ShotWorld shot = hole.World();
    const Vec3 start{0, kR, 520};
    hole.ball->ResetShot(start);
    // The single appended sample serves as the whole flight, so its position on the pond's bottom
    // is where the ball comes to rest.
    hole.ball->AppendSample()->position = {0, -3 + kR, 650};
    hole.ball->hazardKind = WaterBox::kPond;
    const ShotRest rest = ResolveShotRest(shot, nullptr, false, 3);
    EXPECT_EQ(rest.result, kShotPenalty);
    EXPECT_EQ(rest.position, start);
    EXPECT_TRUE(rest.lieReset);
    EXPECT_FALSE(rest.safe);
    EXPECT_EQ(hole.ball->lost, 1);
    EXPECT_EQ(hole.ball->hazardKind, 0) << "no drop point: the ball goes back to the start";

    // Resetting clears the first flight, so the second rest is judged by its own sample; z 560 is
    // 30 units before the water box begins.
    hole.ball->ResetShot(start);
    hole.ball->AppendSample()->position = {0, kR, 560};
    EXPECT_EQ(ResolveShotRest(shot, nullptr, false, 3).result, kShotPlayable) << "short of the pond";
}

} // namespace
