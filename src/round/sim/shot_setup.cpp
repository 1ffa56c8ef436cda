/*
 * Picks club, aim, power and spin for the current player's shot, and corrects them by how the last
 * shot ended. CaptureBallState records that end as a situation and a position, and the next
 * Prepare reads both along with the aim point and club kept from before. Prepare settles club and
 * aim by situation; on most paths FinalAim then allows for wind or slope and CheckObstacles tries
 * the way ahead. ClassifyShot afterwards turns the power into the gauge's marks and grade.
 */
#include "round/sim/shot_setup.h"

#include "base/math/geometry.h"
#include "base/random.h"
#include "round/data/round_document.h"
#include "round/data/yards.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_route.h"
#include "round/sim/lies.h"
#include "round/sim/sim_math.h"
#include "round/sim/wind.h"

#include <algorithm>

namespace {

constexpr float kDegree = 0.017453292f;
constexpr float kNearZero = 0.00001f;

/// Of angle `a` from +z: (-sin a, 0, cos a).
Vec3 DirectionOf(float angle)
{
    return {-sim::Sin(angle), 0, sim::Cos(angle)};
}

/// Turned about the vertical by the rows (cos a, 0, sin a), (0, 1, 0), (-sin a, 0, cos a).
Vec3 Turned(const Vec3& v, float angle)
{
    const float c = sim::Cos(angle), s = sim::Sin(angle);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}

float FlatLength(const Vec3& v)
{
    return sim::Sqrt(v.x * v.x + v.z * v.z);
}

// Holes count from 1. A hole number of 0 wraps to a huge index, which fails the size check and
// gives 0 strokes, as a missing shooter does.
int StrokesOnHole(RoundDocument& round)
{
    const PlayerRoundRecord* shooter = round.GetPlayer(round.currentSlot);
    const size_t hole = round.holeNumber - 1u;
    return shooter && hole < shooter->holeStrokes.size() ? shooter->holeStrokes[hole].GetInt() : 0;
}

} // namespace

CShotSetup::CShotSetup(CCourseCollision& world, CClubSet& clubs, const CWind& wind, RoundDocument& round)
    : m_world(world), m_round(round), m_clubs(clubs), m_wind(wind)
{
}

Vec3 CShotSetup::Pin() const
{
    const HoleEntry* hole = m_round.CurrentHole();
    return hole ? hole->pinPosition : Vec3{};
}

// Sets only aimPoint; angle and power stay as they were. The lie shortens the aim: with
// m_lieFactor 0.8 and a target 100 away it lies 80 from the ball. Prepare must therefore set the
// factor first.
void CShotSetup::ReAim(bool putterAtFullLength)
{
    const CHoleRoute* route = m_round.holeRoute.get();
    const Vec3 ball = m_world.Ball().position;
    const Vec3 target = route ? route->GetAimPoint() : Pin();
    const bool fullLength = putterAtFullLength && m_clubs.GetCurrentClubKind() == ClubKind::Putter;
    aimPoint = ball + (target - ball) * (fullLength ? 1.0f : m_lieFactor);
}

void CShotSetup::RaiseClub(int by, uint8_t highest)
{
    m_clubs.SelectClub(std::min(m_clubs.currentIndex + by, int(highest)));
    // Read back from the club set, so that clubIndex names the club actually selected.
    clubIndex = m_clubs.currentIndex;
}

bool CShotSetup::HasGround(const Vec3& point)
{
    int triangle = -1;
    m_world.GetGroundHeight(point.x, point.y, point.z, false, &triangle);
    return triangle >= 0;
}

// Lets the club set choose, looks at where the aim point lies, and lowers the club's weight if
// that place is bad before asking again. It ends on a good place, on an unchanged choice or at the
// sand wedge. The weights are reset before and after, so that one search does not sway the next.
void CShotSetup::FullSearch()
{
    m_clubs.ResetClubWeights();
    m_clubs.AutoSelectForCurrentPlayer();
    clubIndex = m_clubs.currentIndex;
    while (true) {
        ReAim(true);
        float factor;
        if (!HasGround(aimPoint))
            factor = 0;
        else if (const uint8_t lie = m_world.GetLie(aimPoint); lie == kLieRough)
            factor = 0.8f;
        else if (lie == kLieBunker)
            factor = 0.6f;
        else
            break;
        m_clubs.SetCurrentClubWeight(factor);
        m_clubs.AutoSelectForCurrentPlayer();
        // The same club came back despite its lower weight, so it is accepted.
        if (m_clubs.currentIndex == clubIndex)
            break;
        clubIndex = m_clubs.currentIndex;
        if (clubIndex == CClubSet::kSandWedge)
            break;
    }
    // The loop can stop at the sand wedge without testing its aim, so it is tested here; the club
    // that replaces it is taken without another test.
    if (clubIndex == CClubSet::kSandWedge) {
        ReAim();
        if (!HasGround(aimPoint)) {
            m_clubs.SetCurrentClubWeight(0);
            m_clubs.AutoSelectForCurrentPlayer();
            ReAim();
            clubIndex = m_clubs.currentIndex;
        }
    }
    m_clubs.ResetClubWeights();
}

void CShotSetup::Prepare(RoundDocument& round)
{
    CBallState& ball = m_world.Ball();
    // Needed before any ReAim below, which scales the aim by it.
    m_lieFactor = m_world.GetLiePowerMaxAt(ball.position);
    const PlayerRoundRecord* shooter = round.GetPlayer(round.currentSlot);
    const uint8_t retries = shooter ? shooter->penaltyCount : 0;

    bool finalAim = true;
    if (situation == kFresh) {
        FullSearch();
    } else {
        m_clubs.UpdatePowerRange();
        // Taken before anything moves aimPoint, which still holds the last shot's aim.
        const Vec3 miss = capturedPosition - aimPoint;
        m_clubs.SelectClub(clubIndex);

        bool lastStep = false;
        // With 3 strokes on the hole only a struck object changes the club; otherwise the old aim
        // point goes on to FinalAim. The returns after a struck object skip FinalAim, so the
        // earlier power and angle stay.
        if (StrokesOnHole(round) == 3) {
            if (situation == kHitObject) {
                RaiseClub(2);
                ReAim();
                return;
            }
        } else if (situation == kHitObject) {
            RaiseClub(retries < 2 ? 2 : 3);
            ReAim();
            return;
        } else if (situation == kWater) {
            if (retries == 1)
                FullSearch();
            else
                lastStep = true;
        } else if (situation == kSea) {
            lastStep = retries != 1;
        } else {
            // Aims off by the last miss. From the origin, an aim at (0, 0, 100) that ended at (10,
            // 0, 90) missed by (10, 0, -10), so the corrected line is (-10, 0, 110). Only its
            // direction counts; the length comes from the club.
            const Vec3 corrected = (aimPoint - ball.position) - miss;
            aimAngle = VSignedAngle2D(corrected, Vec3{0, 0, 1});
            aimPoint = ball.position + DirectionOf(aimAngle) * (m_clubs.GetClubDistance() * CClubSet::kUnitsPerYard);
            lastStep = true;
        }
        // These cases keep the aim found so far and skip FinalAim and the obstacle check; from the
        // second retry on, the club goes up by 3 as well.
        if (lastStep) {
            if (retries >= 2) {
                RaiseClub(3);
                ReAim();
            }
            finalAim = false;
        }
    }
    if (finalAim) {
        // Taken before FinalAim shifts aimPoint, so the obstacles are tested along the line
        // without the wind's correction.
        const Vec3 direction = sim::FlatDirection(ball.position, aimPoint);
        FinalAim(round);
        if (m_clubs.GetCurrentClubKind() != ClubKind::Putter)
            CheckObstacles(direction, retries);
    }
}

void CShotSetup::FinalAim(RoundDocument& round)
{
    CBallState& ball = m_world.Ball();
    const Vec3 pin = Pin();
    const float reach = m_clubs.GetClubDistance() * CClubSet::kUnitsPerYard;
    const ClubKind kind = m_clubs.GetCurrentClubKind();

    if (kind == ClubKind::Putter) {
        // The summed normals lean downhill, so subtracting them aims the putt uphill of the pin.
        const Vec3 slope = GetPuttSlope() * 5.0f;
        aimAngle = VSignedAngle2D((aimPoint - ball.position) - slope, Vec3{0, 0, 1});
        // One unit from the ball, so for a putt the aim point gives only the direction; the length
        // is in power.
        aimPoint = ball.position + DirectionOf(aimAngle);
        power = std::min(FlatLength((pin - ball.position) - slope) / reach, 1.0f);
        return;
    }

    float windScale = 3.0f;
    if (kind == ClubKind::Wedge)
        windScale = m_clubs.distanceCategory <= 2 ? 1.0f : power * 3.0f;
    const Vec3 wind = m_wind.GetVector() * windScale;
    // Aims into the wind: a scaled wind of (6, 0, 0) turns an aim of (0, 0, 100) into (-6, 0,
    // 100).
    aimAngle = VSignedAngle2D((aimPoint - ball.position) - wind, Vec3{0, 0, 1});
    aimPoint = ball.position + DirectionOf(aimAngle) * reach;

    if (StrokesOnHole(round) == 1) {
        power = 1.0f;
    } else if (situation == kSea) {
        // An aim beyond where the last shot ended gets 0.9 power without back spin; one no farther
        // gets full power with back spin.
        const bool farther = (aimPoint - ball.position).Length() > (capturedPosition - ball.position).Length();
        power = farther ? 0.9f : 1.0f;
        ball.backSpin = farther ? 0.0f : 1.0f;
    } else {
        // Measured to the pin, not to the aim point: 150 left with a reach of 200 gives 0.75, and
        // anything beyond the reach gives 1.
        power = std::min(FlatLength((pin - ball.position) - wind) / reach, 1.0f);
    }
}

void CShotSetup::CheckObstacles(const Vec3& firstDirection, uint8_t retries)
{
    CBallState& ball = m_world.Ball();
    const auto testVector = [this](const Vec3& direction) {
        const float loft = m_clubs.GetClubLoft();
        const float rise = sim::Sin(loft) / sim::Cos(loft);
        Vec3 launch =
            Vec3{direction.x, rise, direction.z} * (m_clubs.GetClubDistance() * CClubSet::kUnitsPerYard * 0.5f);
        launch.y -= 32.0f;
        return launch;
    };
    const auto blocked = [&](const Vec3& from, const Vec3& along) {
        return m_world.GetLineOfSightFraction(from, along) < 1.0f;
    };

    Vec3 test = testVector(firstDirection);
    const float free = m_world.GetLineOfSightFraction(ball.position, test);
    if (free >= 1.0f) {
        // The first half is free, so the same vector is tried again from its end; an obstacle
        // there takes the next club.
        if (blocked(ball.position + test, test)) {
            RaiseClub(1);
            ReAim();
        }
        return;
    }
    // Blocked beyond the halfway point, on a first try without spin: probes 10 degrees to either
    // side choose the sign of the side spin, and back spin is used if both are free.
    if (free > 0.5f && sim::Abs(ball.backSpin) < kNearZero && sim::Abs(sideSpinCopy) < kNearZero && retries == 0) {
        if (blocked(ball.position, Turned(test, 10 * kDegree)))
            ball.sideSpin = 1.0f;
        else if (blocked(ball.position, Turned(test, -10 * kDegree)))
            ball.sideSpin = -1.0f;
        else
            ball.backSpin = 1.0f;
        return;
    }
    if (free < 0.3f) {
        RaiseClub(3, CClubSet::kFirstPutter);
        ReAim();
        test = testVector(sim::FlatDirection(ball.position, aimPoint));
        // The turn grows with the retries: 5 degrees at first, 15 after two.
        const float turn = 5 * kDegree * static_cast<float>(retries + 1);
        if (blocked(ball.position, test))
            return;
        // Turns the aim away from the blocked side and shortens it to 0.8.
        if (blocked(ball.position, Turned(test, turn)))
            aimPoint = ball.position + Turned((aimPoint - ball.position) * 0.8f, -turn);
        else if (blocked(ball.position, Turned(test, -turn)))
            aimPoint = ball.position + Turned((aimPoint - ball.position) * 0.8f, turn);
    }
}

void CShotSetup::ClassifyShot(RoundDocument& round) const
{
    if (sim::Abs(power - 1.0f) < kNearZero)
        round.gauge.impactFlag = 1;
    // Maps power 0 to 1 onto marks 140 to 500, so 0.5 gives 320.
    round.powerMark = 360 * power + 140;
    round.impactMark = round.impactBase + RandomRange(-1, -10, 10);
    const float offset = sim::Abs(round.impactMark - 140);
    // The tests run from the narrowest band outwards, and the first that fits sets the grade: a
    // mark of 141 is 1 off and gets 4.
    if (offset < 2.0f)
        round.gauge.impactGrade = 4;
    else if (m_clubs.GetScaledPowerRange() > offset)
        round.gauge.impactGrade = 3;
    else if (m_clubs.GetPaddedPowerRange() > offset)
        round.gauge.impactGrade = 2;
    else
        round.gauge.impactGrade = 1;
}

void CShotSetup::CaptureBallState()
{
    const CBallState& ball = m_world.Ball();
    if (const BallSample* newest = ball.GetSample(ball.sampleCount))
        capturedPosition = newest->position;
    // The directions in which the player can stand: fewer than four of the eight make the ball unplayable.
    if (!ball.lost && ball.stanceCount < 4) {
        // A fresh situation makes the next Prepare search for a club from the start instead of
        // correcting the last shot.
        situation = kFresh;
        sideSpinCopy = backSpinCopy = 0;
        return;
    }
    // A struck object outranks a hazard, so a ball that hit something and ended in water counts as
    // kHitObject.
    if (m_world.CountObjectContacts() > 0)
        situation = kHitObject;
    else if (ball.hazardKind == 2 || ball.hazardKind == 3)
        situation = kWater;
    else if (ball.hazardKind == 1)
        situation = kSea;
    else
        situation = kOrdinary;
    sideSpinCopy = ball.sideSpin;
    backSpinCopy = ball.backSpin;
}

// Adds up the ground normals at one-yard steps towards the pin. The sum is not averaged, so a
// longer putt over the same slope is corrected more. A putt of 10.7 yards takes 10 samples, and
// one under a yard takes none and gets no correction.
Vec3 CShotSetup::GetPuttSlope() const
{
    const Vec3 ball = m_world.Ball().position;
    const Vec3 pin = Pin();
    const int steps = static_cast<int>(sim::FlatDistance(ball, pin) * kYardsPerUnit);
    const Vec3 step = sim::FlatDirection(ball, pin) * CClubSet::kUnitsPerYard;
    Vec3 point = ball, sum;
    for (int i = 0; i < steps; ++i) {
        point += step;
        sum += m_world.GetNormalBelow(point);
    }
    return sum;
}
