/*
 * Turns the gathered facts of a strike into a `ShotLaunch`, lets `SimulateShot` fill the ball's
 * samples and reads from the last one how the shot ended. `RunImpact` chains `ComputeImpactLaunch`
 * and `FinishImpact`, which calls `ResolveShotRest` between the loop and the rewinding of the
 * ball. The steps share the `ShotWorld`: its ball carries the samples and the lost and hazard
 * marks, its collision gives the lies, the drop point and the water boxes.
 */
#include "round/rules/shot_impact.h"

#include "round/scoring/swing_grading.h"
#include "round/sim/club_set.h"
#include "round/sim/hole_route.h"
#include "round/sim/sim_math.h"

#include <algorithm>

namespace {

constexpr float kDegree = 0.017453292f;

/// The aim turned by `yaw` about the vertical and raised by `pitch`.
Vec3 LaunchDirection(float yaw, float pitch)
{
    const float flat = sim::Cos(pitch);
    // The cosine keeps the vector at length one whatever the pitch, so the factor it is multiplied
    // by is the launch speed. Yaw 0 and pitch 0 give (0, 0, 1).
    return {-sim::Sin(yaw) * flat, sim::Sin(pitch), sim::Cos(yaw) * flat};
}

} // namespace

// Grades up to 1 and automatic strikes take no offset. Above them one case refuses it: a perfect
// hit with the impact flag and an armed power shot, unless tomahawk or cobra is flagged.
bool AsksHudOffset(const ImpactFacts& facts)
{
    if (facts.grade <= 1 || facts.autoImpact)
        return false;
    const bool special = facts.shotFlags & (kShotTomahawk | kShotCobra);
    return !(facts.grade == kPerfectGrade && facts.impactFlag && facts.powerShotArmed && !special);
}

ImpactLaunch ComputeImpactLaunch(const ImpactFacts& facts, const CClubSet& clubs, CCourseCollision& world)
{
    ImpactLaunch result;
    ShotLaunch& launch = result.launch;
    const ClubInfo& club = clubs.Current();
    const bool putter = club.kind == ClubKind::Putter;
    const float r = PowerRatio(facts.gaugePower);
    float speed = LaunchSpeed(facts.gaugePower, clubs.GetCurrentClubPower(), facts.shotFlags & kShotTomahawk);

    launch.start = facts.start;
    launch.motion = putter ? kBallRolling : kBallAirborne;
    launch.shotFlags = facts.shotFlags;
    launch.sideSpin = facts.sideSpin;
    launch.backSpin = facts.backSpin;
    launch.powerFactor = r;
    launch.strikeTick = facts.strikeTick;
    launch.clubCurve = club.curveFactor.GetFloat();
    launch.clubLift = club.liftFactor.GetFloat();
    launch.clubPower = clubs.GetCurrentClubPower();
    launch.clubDistance = clubs.GetClubDistance();
    launch.clubIndex = club.index;
    launch.clubCategory = clubs.distanceCategory;
    launch.ballItem = facts.ballItem;
    launch.shotItem = facts.shotItem;
    launch.windless = facts.windless;

    float curve = 0;
    if (!putter) {
        const GradeLaunch grade = GradeShot(
            facts.grade, facts.gaugeImpact, facts.idealImpact, clubs.GetScaledPowerRange(), clubs.GetPaddedPowerRange(),
            world.GetLiePowerMaxAt(facts.start), world.GetLiePowerMinAt(facts.start), facts.sideSpin, facts.backSpin);
        result.side = grade.side;
        launch.sideSpin = grade.sideSpin;
        launch.backSpin = grade.backSpin;
        // A miss returns from here with its own speed and direction; the gauge's speed, the HUD
        // offset and the spin boost below do not touch it.
        if (grade.miss) {
            const MissLaunch miss =
                BadImpactLaunch(uint8_t(club.kind), facts.gaugeImpact, facts.idealImpact, facts.character);
            if (miss.stays) {
                launch.velocity = {};
                launch.motion = kBallAtRest;
            } else if (miss.popUp) {
                launch.velocity = LaunchDirection(facts.yaw, 80 * kDegree) * miss.speed;
                launch.motion = kBallAirborne;
            } else {
                launch.velocity = LaunchDirection(facts.yaw + miss.curve, 0) * miss.speed;
                launch.motion = kBallRolling;
            }
            launch.curveForce = launch.liftSpin = 0;
            return result;
        }
        speed *= grade.speedFactor;
        curve = grade.curve;
        if (AsksHudOffset(facts))
            launch.sideSpin -= 0.5f * facts.hudOffsetX;
    }

    const float spin = launch.sideSpin;
    // Side spin of either sign adds a tenth of its size to the speed: a spin of -0.5 gives a
    // factor of 1.05.
    launch.velocity = LaunchDirection(facts.yaw + curve, clubs.GetClubLoft()) * (speed * (1 + 0.1f * sim::Abs(spin)));
    if (facts.grade <= 1) {
        launch.liftSpin = launch.curveForce = 0;
    } else {
        // The stat part is floored at 0, so the factor before the squared power ratio is at least
        // 1.5. A stat of 170 without a bonus, at a ratio of 0.5, gives (1 + 1.5) * 0.25 = 0.625.
        launch.liftSpin = clubs.distanceCategory == 4
                              ? (std::max(0.0f, (facts.powerStat + 0.5f * facts.accessoryBonus) / 170) + 1.5f) * r * r
                              : 0.0f;
        launch.curveForce = spin * r;
    }
    return result;
}

ShotRest ResolveShotRest(ShotWorld& world, CHoleRoute* route, bool insideArea, uint8_t stanceCount)
{
    CBallState& ball = world.ball;
    CCourseCollision& collision = world.collision;
    if (!ball.lost && insideArea)
        ball.lost = 1;
    ball.stanceCount = stanceCount;
    const bool holed = ball.holed.GetInt() == 1;

    ShotRest rest;
    rest.result = ClassifyShotEnd(ball.lost != 0, holed, stanceCount);
    const BallSample& first = *ball.GetSample(0);
    // Samples run from 0 to `sampleCount` inclusive, so the count itself is the last index.
    const BallSample& last = *ball.GetSample(ball.sampleCount);
    if (rest.result == kShotPenalty) {
        // A nonzero hazard kind plays on from the collision's drop point; without one the shot
        // goes back to its start.
        rest.position = ball.hazardKind != 0 ? collision.dropPoint : first.position;
        rest.lieReset = true;
    } else if (rest.result != kShotUnplayable) {
        rest.position = last.position;
        rest.safe = collision.GetLie(last.position) < 3;
    } else {
        rest.position = last.position;
        if (route && route->FindNearestPoint(last.position) != CHoleRoute::kNothingNear)
            rest.position = route->foundPoint;
        rest.lieReset = true;
    }
    // A place over a water box is no place to play from: the shot is played again from where it started.
    if (rest.result != kShotPenalty && collision.IsInWaterBox(rest.position.x, rest.position.z)) {
        // The ball's marks are rewritten along with the result, so that later readers see a loss
        // without a hazard kind, in step with a replay from the start and not from a drop point.
        ball.lost = 1;
        ball.hazardKind = 0;
        rest = {.result = kShotPenalty, .position = first.position, .lieReset = true};
    }
    return rest;
}

ShotRest FinishImpact(ShotWorld& world, const ShotLaunch& launch, CHoleRoute* route, const StanceTest& stance)
{
    SimulateShot(world, launch);
    CBallState& ball = world.ball;
    // The course's penalty areas belong to the course data; here only the world's own answer counts.
    const ShotRest rest = ResolveShotRest(world, route, false, stance(ball.GetSample(ball.sampleCount)->position));
    const BallSample& first = *ball.GetSample(0);
    ball.position = first.position;
    ball.velocity = first.velocity;
    world.collision.FindGround(ball.position);
    return rest;
}

ShotRest RunImpact(ShotWorld& world, const CClubSet& clubs, CHoleRoute* route, const ImpactFacts& facts,
                   const StanceTest& stance)
{
    // Passes on the launch alone: `side` is dropped, so a caller that needs it has to run the two
    // steps itself.
    return FinishImpact(world, ComputeImpactLaunch(facts, clubs, world.collision).launch, route, stance);
}
