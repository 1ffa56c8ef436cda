/*
 * Chooses where a shot should aim and where a ball off the course can be put back, both from the
 * route's line of points. GetAimPoint walks the segments from the pin backward and lets
 * CircleCrossing solve the one that the club's carry ends on. FindNearestPoint takes a direction
 * from NearestFairwayOnSegment and then marches over the real ground, leaving its place in
 * `foundPoint` and its class as the result. Distances are flat, in x and z.
 */
#include "round/sim/hole_route.h"

#include "round/data/round_document.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"
#include "round/sim/lies.h"
#include "round/sim/sim_math.h"

#include <cmath>

namespace {

/// Rounding can take a radicand a little below 0 where the circle only touches the line.
float RootOf(float radicand)
{
    return radicand > 0 ? sim::Sqrt(radicand) : 0.0f;
}

bool Between(float value, float a, float b)
{
    return a <= b ? a <= value && value <= b : b <= value && value <= a;
}

} // namespace

// Keeps references to all three, so they must outlive the route.
CHoleRoute::CHoleRoute(CCourseCollision& world, const CClubSet& clubs, RoundDocument& round)
    : m_world(world), m_clubs(clubs), m_round(round)
{
}

Vec3 CHoleRoute::GetAimPoint(std::string_view club) const
{
    const HoleEntry* hole = m_round.CurrentHole();
    const Vec3 pin = hole ? hole->pinPosition : Vec3{};
    const Vec3 ball = m_world.Ball().position;
    const float radius = m_clubs.GetClubDistance(club) * CClubSet::kUnitsPerYard;
    // How far the pin lies past the carry; negative when the club reaches beyond it.
    const float beyondReach = sim::FlatDistance(ball, pin) - radius;

    bool usePin;
    if (club.empty()) {
        // From the tee of a hole above par 4, the club in hand follows the route even if the pin
        // is within reach.
        const bool longTee = hole && hole->par > 4 && m_world.GetLie(ball) == kLieTee;
        usePin = !longTee && (m_clubs.distanceCategory < 4 || beyondReach < 32.0f);
    } else {
        usePin = m_clubs.distanceCategory < 4 || beyondReach < 96.0f;
    }
    // The size test also keeps size() - 1 below from wrapping around on an empty route.
    if (usePin || points.size() < 2)
        return pin;

    const Vec3 toPin{pin.x - ball.x, 0, pin.z - ball.z};
    const float ballToPin = sim::FlatDistance(ball, pin);
    // Runs from the last segment to the first, so of several crossings the one farthest along the
    // route wins. With 3 points, i takes 1 and then 0.
    for (size_t i = points.size() - 1; i-- > 0;) {
        const float near = sim::FlatDistance(ball, points[i]) - radius;
        const float far = sim::FlatDistance(ball, points[i + 1]) - radius;
        // Opposite signs mean that the circle passes between the ends: with a radius of 700, ends
        // at 500 and 900 give -200 and 200.
        if (near * far >= 0)
            continue;
        const Vec3 offset = CircleCrossing(i, radius);
        const Vec3 crossing{ball.x + offset.x, 0, ball.z + offset.z};
        // Refuses a crossing behind the ball or one that brings it no nearer to the pin, as on a
        // route that bends back.
        if (offset.x * toPin.x + offset.z * toPin.z > 0 && sim::FlatDistance(crossing, pin) < ballToPin)
            return crossing;
    }
    return pin;
}

// Puts the line z = m * x + c, relative to the ball, into the circle's equation and takes the root
// that lies on the segment. For radius 5 and a segment from (0,3) to (10,3), m is 0, c is 3 and d
// is 4, so the offset is (4,3). `index + 1` must be a valid point.
Vec3 CHoleRoute::CircleCrossing(size_t index, float radius) const
{
    const Vec3 ball = m_world.Ball().position;
    const Vec3 a = points[index] - ball;
    const Vec3 b = points[index + 1] - ball;
    if (sim::Abs(a.x - b.x) >= 0.00001f) {
        const float m = (b.z - a.z) / (b.x - a.x);
        const float c = a.z - a.x * m;
        const float d = RootOf((1 + m * m) * radius * radius - c * c);
        const float first = (d - c * m) / (1 + m * m);
        const float second = (-c * m - d) / (1 + m * m);
        const float x = Between(first, a.x, b.x) ? first : second;
        return {x, 0, m * x + c};
    }
    // A segment of constant x has no slope to divide by, so z comes straight from the circle.
    const float z = RootOf(radius * radius - a.x * a.x);
    return {a.x, 0, Between(z, a.z, b.z) ? z : -z};
}

Vec3 CHoleRoute::NearestFairwayOnSegment(size_t index) const
{
    const Vec3& from = points[index];
    const Vec3& to = points[index + 1];
    const Vec3 ball = m_world.Ball().position;
    // One sample per 16 units: a length of 100 gives 7, at t = 0, 1/7 and so on to 6/7. A segment
    // of no length gives none, and its end is returned.
    const int samples = static_cast<int>(std::ceil((to - from).Length() * 0.0625f));
    float best = kSearchRadius;
    float kept = 1.0f;
    for (int k = 0; k < samples; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(samples);
        const Vec3 point = from * (1 - t) + to * t;
        if (m_world.GetLie(point) != kLieFairway)
            continue;
        const float distance = sim::FlatDistance(point, ball);
        if (distance < best) {
            best = distance;
            kept = t;
        }
    }
    return from * (1 - kept) + to * kept;
}

int CHoleRoute::FindNearestPoint(const Vec3& point)
{
    // Relies on tee, fairway and green being numbered below the bunker. `foundPoint` keeps its
    // earlier value here.
    if (m_world.GetLie(point) < kLieBunker)
        return kInPlay;

    int found = kOutOfBounds;
    const HoleLayout* layout = m_world.Layout();
    if (!layout || !layout->IsOutOfBounds(point)) {
        Vec3 direction;
        float best = kSearchRadius;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            // This may be a segment's end off the fairway; it serves just as a direction, and the
            // march checks the ground itself.
            const Vec3 fairway = NearestFairwayOnSegment(i);
            const float distance = sim::FlatDistance(fairway, point);
            if (distance < best) {
                best = distance;
                direction = sim::FlatDirection(point, fairway);
            }
        }
        found = kNothingNear;
        // Probes at 32, 64, 96, 128 and 160 units; the end value is excluded.
        for (float step = kMarchStep; step < kMarchEnd; step += kMarchStep) {
            const Vec3 probe = point + direction * step;
            const uint8_t lie = m_world.GetLie(probe);
            if (lie == kLieOutOfBounds) {
                found = kNoGround;
                break;
            }
            if (lie == kLieFairway) {
                foundPoint = m_world.GetGroundHeight(probe.x, probe.y, probe.z, false);
                // Lifts the place from the ground to the centre of a resting ball.
                foundPoint.y += m_world.Ball().radius;
                return kFairwayFound;
            }
        }
    }
    // The shooter's last safe resting place, the first of the two places that the round record keeps.
    if (const PlayerRoundRecord* shooter = m_round.GetPlayer(m_round.currentSlot))
        foundPoint = shooter->teePosition;
    return found;
}
