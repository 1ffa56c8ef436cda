/*
 * Pins the numbers that turn a swing into a launch and its aftermath: impact grades, key commands,
 * launch speeds and misses, shot results, and the power gauge and cursor speed. The tests call
 * free functions with literal values, so a changed constant shows up as a failed number. Several
 * outputs feed other functions: decoded flags have the form CheckSpecialShot takes, the grade
 * selects the branch in GradeShot and PowerGaugeDelta, and ReportedShotEnd is judged through
 * ClassifyShotEnd.
 */
#include "round/scoring/swing_grading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(SwingGrading, ImpactGradesByTheIdealPointAndTheTwoRanges)
{
    // Ideal point 145, ranges 12 and 22 from the impact line at 140.
    const struct {
        // Distances count to the nearest whole unit, with a half going up. 147.4 is 2.4 from the
        // ideal point and perfect, 147.5 is 2.5 away and not; widening moves that edge to 4.5. The
        // two ranges measure from 140 instead: 152.4 is 12.4 off and keeps grade 3, 127.5 is 12.5
        // off and falls to 2.
        float impact;
        bool widened;
        int32_t grade;
    } cases[] = {
        {147.4f, false, 4}, {142.6f, false, 4}, {147.5f, false, 3}, {142.5f, false, 3},
        {149.4f, true, 4},  {149.5f, true, 3},  {152.4f, false, 3}, {128.0f, false, 3},
        {127.5f, false, 2}, {162.4f, false, 2}, {162.5f, false, 1}, {110.0f, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GradeImpact(c.impact, 145, kPerfectAreaWidth, c.widened, 12, 22), c.grade) << c.impact;
    EXPECT_TRUE(WidensPerfectWindow(0x18000012));
    EXPECT_FALSE(WidensPerfectWindow(0x18000014));
}

TEST(SwingGrading, CommandKeysDecodeIntoSpecialShots)
{
    // Order counts: 1 then 2 gives 0x10, while 2 then 1 gives nothing. A longer row joins two
    // commands: 1, 2 gives 0x10 and the following 1, 0x10 adds 0x1, making 0x11.
    const struct {
        std::vector<uint32_t> codes;
        uint32_t flags;
    } cases[] = {
        {{}, 0},
        {{1, 0x10}, 0x1},
        {{8, 0x10}, 0x8},
        {{1, 2}, 0x10},
        {{8, 1}, 0x20},
        {{1, 2, 1, 0x10}, 0x11},
        {{8, 1, 4, 0x10}, 0x24},
        {{1}, 0},       // A key let go at once is no spin command.
        {{1, 0x40}, 0}, // Two keys together.
        {{2, 1}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeSwingCommand(c.codes), c.flags) << c.codes.size();
}

TEST(SwingGrading, ASpecialShotThatTheSituationRefusesIsDroppedWhole)
{
    EXPECT_EQ(CheckSpecialShot(0x10, true, false, 0, 0).flags, 0x10u);
    EXPECT_EQ(CheckSpecialShot(0x10, false, false, 0, 0).flags, 0u) << "tomahawk without a power shot";
    EXPECT_EQ(CheckSpecialShot(0x20, true, false, 0, 0).flags, 0u) << "cobra without a wood";
    // 0x21 joins 0x20 and 0x1. Here the power shot, the wood and the spin all agree with it. The
    // next check flips just the sign of the last argument, and 0x20 is lost along with 0x1,
    // because one refused part drops the whole command.
    EXPECT_EQ(CheckSpecialShot(0x21, true, true, 0, -1).flags, 0x21u);
    EXPECT_EQ(CheckSpecialShot(0x21, true, true, 0, 1).flags, 0u) << "top spin against the spin control";
    EXPECT_EQ(CheckSpecialShot(0x2, false, false, 0, 0.5f).flags, 0x2u);
    // 0x4 agrees with a side value of -1, and 0x8 is refused at that same value. An accepted curve
    // replaces the side spin, here -1 by -1.5.
    const SpecialShot left = CheckSpecialShot(0x4, false, false, -1, 0);
    EXPECT_EQ(left.flags, 0x4u);
    EXPECT_TRUE(left.curve);
    EXPECT_EQ(left.sideSpin, -1.5f);
    EXPECT_EQ(CheckSpecialShot(0x8, false, false, -1, 0).flags, 0u);
    EXPECT_FALSE(CheckSpecialShot(0x1, false, false, 0.3f, -1).curve) << "a spin shot keeps the side spin";
}

TEST(SwingGrading, TheGradeTurnsAndSlowsTheLaunch)
{
    // 20 degrees in radians. The expected curve is a share of this angle, so the 0.5 below gives
    // 10 degrees, with a minus sign.
    const float k20 = 20 * 0.017453292f;
    // The speed factor is the root of a ratio. A perfect impact uses the sixth argument alone: the
    // root of 0.81 is 0.9, and the 0.5 after it has no effect on the speed.
    const GradeLaunch perfect = GradeShot(4, 150, 150, 12, 22, 0.81f, 0.5f, 0.5f, 1);
    EXPECT_FLOAT_EQ(perfect.speedFactor, 0.9f);
    EXPECT_FLOAT_EQ(perfect.curve, -k20 * 0.5f);
    EXPECT_EQ(perfect.side, 0);

    // 146 is 6 past 140, half of the range of 12, so the ratio is half way from 1 down to 0 before
    // the root is taken.
    const GradeLaunch good = GradeShot(3, 146, 140, 12, 22, 1, 0, 0, 0);
    EXPECT_FLOAT_EQ(good.speedFactor, std::sqrt(0.5f)) << "half way to the range's end";
    EXPECT_FLOAT_EQ(good.sideSpin, -0.1f);
    EXPECT_EQ(good.side, 1);

    // Grade 2 takes the seventh argument as its ratio: the root of 0.64 is 0.8. An impact 20
    // before the reference and one 20 after it mirror each other, with side spin 0.2 and -0.2. The
    // side is negative when early, and its size is four minus the grade.
    const GradeLaunch early = GradeShot(2, 120, 140, 12, 22, 1, 0.64f, 0.7f, 1);
    EXPECT_FLOAT_EQ(early.sideSpin, 0.2f);
    EXPECT_FLOAT_EQ(early.backSpin, 0);
    EXPECT_EQ(early.side, -2);
    EXPECT_FLOAT_EQ(early.speedFactor, 0.8f);
    const GradeLaunch late = GradeShot(2, 160, 140, 12, 22, 1, 0.64f, 0.7f, 1);
    EXPECT_FLOAT_EQ(late.sideSpin, -0.2f);
    EXPECT_EQ(late.side, 2);
    EXPECT_LT(late.curve, 0);

    const GradeLaunch bad = GradeShot(1, 170, 150, 12, 22, 1, 1, 0.7f, 1);
    EXPECT_TRUE(bad.miss);
    EXPECT_EQ(bad.side, 3);
    EXPECT_EQ(bad.sideSpin, 0);
}

TEST(SwingGrading, ABadImpactMissesByClubAndCharacter)
{
    // Whether the impact came before or after 150 matters as much as the club. A wood hit late
    // leaves the ball where it is, while an early one still sends it off at 15 unless the
    // character id changes that.
    EXPECT_TRUE(BadImpactLaunch(kSwingWood, 160, 150, 0).stays);
    EXPECT_EQ(BadImpactLaunch(kSwingWood, 130, 150, 0).speed, 15);
    EXPECT_TRUE(BadImpactLaunch(kSwingWood, 130, 150, 0x4000001).stays);
    EXPECT_TRUE(BadImpactLaunch(kSwingIron, 130, 150, 0).popUp);
    EXPECT_EQ(BadImpactLaunch(kSwingIron, 130, 150, 0).speed, 50);
    EXPECT_EQ(BadImpactLaunch(kSwingIron, 160, 150, 0).speed, 20);
    EXPECT_TRUE(BadImpactLaunch(kSwingIron, 160, 150, 0x4000005).stays);
    // The same id that keeps an iron's late ball in place still lets a wedge move it, at speed 5.
    EXPECT_EQ(BadImpactLaunch(kSwingWedge, 160, 150, 0x4000005).speed, 5);
}

TEST(SwingGrading, LaunchSpeedNeverTakesTheRootOfANegativeRatio)
{
    EXPECT_FLOAT_EQ(LaunchSpeed(500, 236, false), 236);
    EXPECT_FLOAT_EQ(LaunchSpeed(500, 236, true), 236 * 1.3f);
    // Power is measured from 140 up to 500: (230 - 140) / (500 - 140) is 0.25, its root is 0.5,
    // and half of 100 is 50. At 120 the ratio would be negative, so the speed is 0 and not NaN.
    EXPECT_FLOAT_EQ(LaunchSpeed(230, 100, false), 50);
    EXPECT_EQ(LaunchSpeed(120, 236, false), 0);
    EXPECT_FALSE(std::isnan(LaunchSpeed(-1e30f, 236, true)));
}

TEST(SwingGrading, TheShotEndsInThisOrderOfResults)
{
    EXPECT_EQ(ClassifyShotEnd(true, true, 3), kShotPenalty) << "a holed ball in a penalty area";
    EXPECT_EQ(ClassifyShotEnd(false, true, 0), kShotHoled);
    EXPECT_EQ(ClassifyShotEnd(false, false, 2), kShotPlayable);
    EXPECT_EQ(ClassifyShotEnd(false, false, 0), kShotUnplayable);
}

TEST(SwingGrading, AReportedResultIsTheShotsEndWhateverTheOwnFlightFound)
{
    // The own ends cover the flags that could outvote a report. ClassifyShotEnd looks at the
    // penalty area first, then the holing, then the stance count, so a reported playable shot must
    // clear the first two and also have a count above zero, even where the own count is 0.
    const ShotEndFlags ownEnds[] = {{},
                                    {.stanceCount = 6},
                                    {.inPenaltyArea = true},
                                    {.holed = true, .stanceCount = 2},
                                    {.inPenaltyArea = true, .holed = true}};
    for (const ShotEndFlags& own : ownEnds) {
        for (const ShotResult result : {kShotPlayable, kShotPenalty, kShotHoled, kShotUnplayable}) {
            const ShotEndFlags end = ReportedShotEnd(result, own);
            EXPECT_EQ(ClassifyShotEnd(end.inPenaltyArea, end.holed, end.stanceCount), result)
                << int(result) << " over " << own.inPenaltyArea << own.holed << int(own.stanceCount);
        }
        EXPECT_EQ(ReportedShotEnd(kShotNoReport, own).holed, false) << "an unknown result only takes the holing back";
        EXPECT_EQ(ReportedShotEnd(9, own).inPenaltyArea, own.inPenaltyArea);
    }
    EXPECT_EQ(ReportedShotEnd(kShotPlayable, {.stanceCount = 6}).stanceCount, 6) << "the own free directions stay";
}

TEST(SwingGrading, ThePowerGaugeMovesByGradeLevelAndPowerShot)
{
    // A perfect curve by a level-3 player in a room of level grade 5.
    PowerGaugeFacts perfect{
        .grade = 4, .shotFlags = 0x8, .levelBonus = true, .playerLevelGrade = LevelGrade(3), .roomLevelGrade = 5};
    EXPECT_EQ(PowerGaugeDelta(perfect), 22);
    // 90 + 22 would be 112; the gauge stops at 99 and, in the next check, at 0.
    EXPECT_EQ(ApplyPowerGauge(90, 22), 99);
    EXPECT_EQ(ApplyPowerGauge(10, -17), 0);
    EXPECT_EQ(ApplyPowerGauge(37.5f, 4), 41.5f) << "a fraction of the held float stays";
    EXPECT_EQ(ApplyPowerGauge(40, 12, 1.5f), 58) << "the accessories multiply a gain";
    EXPECT_EQ(ApplyPowerGauge(40, -4, 1.5f), 36) << "and never a loss";

    EXPECT_EQ(PowerGaugeDelta({.grade = 4, .powerShotArmed = true}), -33);
    EXPECT_EQ(PowerGaugeDelta({.grade = 4, .shotItem = 0x18000004, .powerShotArmed = true}), 0);
    EXPECT_EQ(PowerGaugeDelta({.grade = 4, .shotItem = 0x18000007}), 0);
    EXPECT_EQ(PowerGaugeDelta({.grade = 3}), 4);
    // Being over par with the cap on cancels the gain of 4 but leaves the loss of grade 2
    // standing.
    EXPECT_EQ(PowerGaugeDelta({.grade = 3, .capOverPar = true, .overPar = true}), 0);
    EXPECT_EQ(PowerGaugeDelta({.grade = 2, .capOverPar = true, .overPar = true}), -4);
    EXPECT_EQ(PowerGaugeDelta({.grade = 1}), -17);
    EXPECT_EQ(PowerGaugeDelta({.grade = 1, .levelledRoom = true}), 0);
    EXPECT_EQ(LevelGrade(5), 1);
    EXPECT_EQ(LevelGrade(11), 3);
}

TEST(SwingGrading, TheCursorSlowsInSandOnIceAndAfterThePowerClick)
{
    const GaugeSpeedFacts rising{.clubSpeed = 460, .statControl = 2};
    EXPECT_FLOAT_EQ(GaugeSpeed(rising), 440);
    GaugeSpeedFacts sand = rising;
    sand.lie = 3;
    // A lie of 3 multiplies 440 by 1.5. The iron in a ladder round gets the same 660, and the
    // wedge on lie 7 stays at 440.
    EXPECT_FLOAT_EQ(GaugeSpeed(sand), 660);
    sand.ladder = true;
    sand.clubKind = kSwingIron;
    EXPECT_FLOAT_EQ(GaugeSpeed(sand), 660);
    GaugeSpeedFacts ice = rising;
    ice.lie = 7;
    ice.clubKind = kSwingWedge;
    EXPECT_FLOAT_EQ(GaugeSpeed(ice), 440);

    GaugeSpeedFacts falling{.clubSpeed = 400, .swingWord = -1, .swingStep = 2, .power = 500};
    // With power 500 the bracket is 2, giving 400. At power 230 it shrinks to 1.75, giving 350, so
    // the cursor runs faster after a fuller swing.
    EXPECT_FLOAT_EQ(GaugeSpeed(falling), 0.5f * 400 * (0.25f + 1.75f));
    falling.impactFlag = true;
    EXPECT_FLOAT_EQ(GaugeSpeed(falling), 375);
    falling.impactFlag = false;
    falling.power = 230;
    EXPECT_FLOAT_EQ(GaugeSpeed(falling), 350);
    falling.armedItem = 0x18000010;
    falling.tutorial = true;
    // The armed item and the tutorial together quarter the speed: 350 becomes 87.5.
    EXPECT_FLOAT_EQ(GaugeSpeed(falling), 87.5f);
    EXPECT_FLOAT_EQ(PuttGaugeSpeed(200, 500), 200);
}

} // namespace
