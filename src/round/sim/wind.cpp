/*
 * Keeps a base strength and direction, turns them into one stored vector, and answers queries by
 * laying the cannon, the zones and the shooter's item over it in that order. The setters go
 * through RebuildVector, while the queries only read. A zone's wind is stored too: it is computed
 * in ParseZone and again in SetStrength, from the strength of that moment. World, round and
 * listener may each be absent, and then their part is skipped.
 */
#include "round/sim/wind.h"

#include "base/math/geometry.h"
#include "base/random.h"
#include "base/scan.h"
#include "base/text.h"
#include "round/data/round_document.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"
#include "round/sim/sim_math.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr float kTwoPi = 2 * kPi;
constexpr float kDegree = 0.017453292f;
constexpr uint32_t kTutorialPhases = 6; ///< Phases below it are tutorial stages, which blow no wind.

/// The wind of strength 1 that blows in a direction.
Vec3 Heading(float direction)
{
    return {-sim::Sin(direction), 0, sim::Cos(direction)};
}

bool Overlaps(const BoundingBox& a, const BoundingBox& b)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (a.max[axis] < b.min[axis] || b.max[axis] < a.min[axis])
            return false;
    }
    return true;
}

bool Holds(const BoundingBox& box, const Vec3& point)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (point[axis] < box.min[axis] || point[axis] > box.max[axis])
            return false;
    }
    return true;
}

/// 1 at the box's centre, 0 at a corner. A box of no size holds only its centre.
float BlendWeight(const BoundingBox& box, const Vec3& point)
{
    // Half the diagonal is the farthest that a point of the box can be from the centre: with a
    // diagonal of 10, a point 2.5 away weighs 1 - 5 / 10 = 0.5.
    const float diagonal = (box.max - box.min).Length();
    if (diagonal == 0)
        return 1.0f;
    return 1.0f - 2.0f * (box.Center() - point).Length() / diagonal;
}

/// The zone's strength for a global strength.
float ZoneStrength(uint8_t mode, float value, float strength)
{
    switch (mode) {
    case WindZone::kMultiply: return value * strength;
    // Subtracting stops at calm and does not turn the wind round: 5 from a strength of 3 gives 0.
    case WindZone::kSubtract: return strength - value > 0 ? strength - value : 0.0f;
    case WindZone::kSet: return value;
    default: return value + strength;
    }
}

bool KeptByCourse(uint8_t courseKind, std::string_view word)
{
    // A word other than the three known ones passes kinds 1 and 2 but fails kind 0.
    switch (courseKind) {
    case 0: return EqualsNoCase(word, "normal");
    case 1: return !EqualsNoCase(word, "hard");
    case 2: return !EqualsNoCase(word, "easy");
    default: return true;
    }
}

/// A number that a file gives but no wind may take counts as none.
float Finite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

// `m_direction` is declared before `m_heading`, so it already holds its 0 here.
// `m_headingDirection` starts at 0 as well, so RebuildVector takes this first heading as current.
CWind::CWind(CCourseCollision* world, RoundDocument* round)
    : m_world(world), m_round(round), m_heading(Heading(m_direction))
{
}

PlayerRoundRecord* CWind::Shooter() const
{
    return m_round ? m_round->GetPlayer(m_round->currentSlot) : nullptr;
}

CWind::~CWind() = default;

ICourseListener* CWind::Listener() const
{
    return m_world ? m_world->Listener() : nullptr;
}

void CWind::RebuildVector()
{
    // Most winds of a round only step the strength: the sine and cosine wait for another direction, to the bit.
    if (std::bit_cast<uint32_t>(m_headingDirection) != std::bit_cast<uint32_t>(m_direction)) {
        m_heading = Heading(m_direction);
        m_headingDirection = m_direction;
    }
    m_vector = m_heading * m_strength;
}

void CWind::SetWind(uint8_t strength, uint8_t direction, bool absolute)
{
    int s = strength == kRandomByte ? Random() % 9 : strength;
    const int d = direction == kRandomByte ? Random() % 255 : direction;
    // Cleared only after both draws, so a tutorial phase uses up as many random numbers as any
    // other. An s of 0 is the lowest step, not calm: the absolute branch makes it strength 1, the
    // relative one a step of -2.
    if (m_round && m_round->phase < kTutorialPhases)
        s = 0;

    if (absolute) {
        // The seed is the direction after chance has settled it, not the byte 255 that asked for
        // chance.
        if (m_world)
            m_world->randomSeed = d;
        m_strength = static_cast<float>((s > 8 ? 8 : s) + 1);
        m_direction = static_cast<float>(d) * 0.007843138f * kPi;
        ++m_absoluteWinds;
    } else {
        // The integer division pairs the bytes: 0 and 1 step by -2, 2 and 3 by -1, 4 and 5 by 0, 6
        // and 7 by +1, 8 by +2. Larger bytes are not cut to 8 here; the clamp to 1..9 catches
        // them.
        const float stepped = m_strength + static_cast<float>(s / 2 - 2);
        const float strengthBefore = m_strength, directionBefore = m_direction;
        m_strength = stepped < 1 ? 1.0f : stepped > 9 ? 9.0f : stepped;
        // The byte spans about 20 degrees to either side: 0 turns by -20, 128 by nothing, 254 by
        // 126 x 20 / 128 = 19.7. So one turn of correction below is enough for a direction that
        // began within 0 to 2 pi.
        m_direction += static_cast<float>(d - 128) * kDegree * 20.0f * 0.0078125f;
        if (m_direction > kTwoPi)
            m_direction -= kTwoPi;
        else if (m_direction < 0)
            m_direction += kTwoPi;
        // Most steps of a round leave the wind as it blows: nothing is told of those.
        if (std::bit_cast<uint32_t>(m_strength) == std::bit_cast<uint32_t>(strengthBefore) &&
            std::bit_cast<uint32_t>(m_direction) == std::bit_cast<uint32_t>(directionBefore))
            return;
        // Told before the rebuild: a listener that asks now finds the new strength and direction
        // but still the old vector. OnWindSet follows once they agree.
        if (ICourseListener* listener = Listener())
            listener->OnWindChanged();
    }
    RebuildVector();
    if (ICourseListener* listener = Listener())
        listener->OnWindSet();
}

void CWind::SetStrength(float strength)
{
    m_strength = strength;
    RebuildVector();
    for (WindZone& zone : m_zones)
        zone.wind = zone.wind.Normalized() * ZoneStrength(zone.mode, zone.value, strength);
}

void CWind::SetDirection(float radians)
{
    m_direction = radians;
    RebuildVector();
}

void CWind::SetFromVector(const Vec3& wind)
{
    // Set without a rebuild of its own, because SetStrength on the next line rebuilds the vector
    // with both values.
    m_direction = VSignedAngle2D(wind, Vec3{0, 0, 1});
    SetStrength(wind.Length());
    if (ICourseListener* listener = Listener())
        listener->OnWindSet();
}

Vec3 CWind::ApplyItem(Vec3 wind) const
{
    const PlayerRoundRecord* shooter = Shooter();
    if (!shooter)
        return wind;
    if (shooter->armedItem == kUnitWindItem)
        wind = wind.Normalized();
    else if (shooter->armedItem == kReverseWindItem)
        wind = -wind;
    return wind;
}

Vec3 CWind::GetVector() const
{
    if (!enabled)
        return {};
    return ApplyItem(m_cannonFiring ? m_cannonVector : m_vector);
}

float CWind::GetStrength() const
{
    if (!enabled)
        return 0;
    const PlayerRoundRecord* shooter = Shooter();
    if (shooter && shooter->armedItem == kUnitWindItem)
        return 1.0f;
    return m_cannonFiring ? m_cannonStrength : m_strength;
}

float CWind::GetDirection() const
{
    if (m_cannonFiring)
        return m_cannonDirection;
    const PlayerRoundRecord* shooter = Shooter();
    return shooter && shooter->armedItem == kReverseWindItem ? -m_direction : m_direction;
}

Vec3 CWind::GetWindAt(const Vec3& point) const
{
    if (!enabled)
        return {};
    // Only the background: a zone that holds the point replaces the cannon's wind as well. The
    // first such zone in the array decides, and later ones count only through its link.
    Vec3 wind = m_cannonFiring ? m_cannonVector : m_vector;
    for (const WindZone& zone : m_zones) {
        if (!Holds(zone.box, point))
            continue;
        wind = zone.wind;
        if (zone.link >= 0 && static_cast<size_t>(zone.link) < m_zones.size()) {
            const WindZone& linked = m_zones[zone.link];
            if (Holds(linked.box, point)) {
                // Weights of 0.6 here and 0.2 in the linked zone give shares of 0.75 and 0.25.
                const float own = BlendWeight(zone.box, point);
                const float other = BlendWeight(linked.box, point);
                // Both weights are 0 only on a corner of both boxes: the first zone decides there.
                if (own + other != 0)
                    wind = linked.wind * (other / (other + own)) + zone.wind * (own / (other + own));
            }
        }
        break;
    }
    return ApplyItem(wind);
}

bool CWind::IsInZone(const Vec3& point) const
{
    for (const WindZone& zone : m_zones) {
        if (Holds(zone.box, point))
            return true;
    }
    return false;
}

void CWind::LoadZones(const HoleLayout& hole, uint8_t courseKind, bool randomWind)
{
    // Drawn before the zones are parsed, since ParseZone takes `m_strength` into their winds.
    if (randomWind)
        SetWind(kRandomByte, kRandomByte, true);
    m_zones.clear();
    for (const HoleArea& area : hole.areas) {
        if (area.type == HoleArea::kWindZone)
            ParseZone(area.box, area.name.View(), courseKind);
    }
}

void CWind::ParseZone(const BoundingBox& box, std::string_view name, uint8_t courseKind)
{
    WindZone zone;
    zone.index = static_cast<int32_t>(m_zones.size());
    zone.box = box;

    std::string_view numbers = name;
    if (!name.empty()) {
        // A leading minus is the operator, not a sign: "-3" subtracts 3. A plus, or no operator at
        // all, leaves the default kAdd.
        switch (name.front()) {
        case '*': zone.mode = WindZone::kMultiply; break;
        case '-': zone.mode = WindZone::kSubtract; break;
        case '=': zone.mode = WindZone::kSet; break;
        default: break;
        }
        if (name.front() == '*' || name.front() == '+' || name.front() == '-' || name.front() == '=')
            numbers.remove_prefix(1);
    }
    // Read as far as the name parses: a missing yaw or pitch stays 0, a missing word is "hard".
    const std::string text(numbers);
    char word[8] = "hard";
    std::sscanf(text.c_str(), "%f %f %f %7s", &zone.value, &zone.yaw, &zone.pitch, word);
    zone.value = Finite(zone.value);
    zone.yaw = Finite(zone.yaw);
    zone.pitch = Finite(zone.pitch);

    // "*1.5 90 0 easy" at a strength of 4 points along (-1, 0, 0) and blows (-6, 0, 0).
    const float yaw = zone.yaw * kDegree, pitch = zone.pitch * kDegree;
    const Vec3 direction{-sim::Sin(yaw) * sim::Cos(pitch), sim::Sin(pitch), sim::Cos(yaw) * sim::Cos(pitch)};
    zone.wind = direction * ZoneStrength(zone.mode, zone.value, m_strength);

    // Left before the links are made: they would otherwise name an index that this zone never
    // takes.
    if (!KeptByCourse(courseKind, word))
        return;
    // A zone has room for one link, and the latest overlap wins: of three boxes that all overlap,
    // the first two end up linked to the third, and the third to the second.
    for (WindZone& other : m_zones) {
        if (Overlaps(other.box, box)) {
            other.link = zone.index;
            zone.link = other.index;
        }
    }
    m_zones.push_back(zone);
}

void CWind::LoadSorvelCannon(const HoleLayout& hole, uint32_t holeValue)
{
    const HoleArea* cannon = nullptr;
    for (const HoleArea& area : hole.areas) {
        if (Contains(ToLowerAscii(area.name.View()), "sorvelcannon")) {
            cannon = &area;
            break;
        }
    }
    if (!cannon) {
        m_cannonStrength = kNoCannon;
    } else {
        std::string effect;
        Vec3 angles;
        ScanKeyValue(cannon->name.View(), "*fx", "%s %f %f %f", &effect, &angles.x, &angles.y, &angles.z);
        angles = {Finite(angles.x), Finite(angles.y), Finite(angles.z)};
        m_cannonDirection = angles.y;
        m_cannonStrength = static_cast<float>(6 + (holeValue & 3));
        m_cannonTransform = Matrix43::Identity();
        VOrientation::SetEuler(m_cannonTransform, angles);
        m_cannonTransform.translation = cannon->box.Center();
        // The cannon's angle counts from +x, unlike the wind's: 0 blows towards +x and pi / 2
        // towards +z.
        m_cannonVector = Vec3{sim::Cos(m_cannonDirection), 0, sim::Sin(m_cannonDirection)} * m_cannonStrength;
    }
    // The firing flag is cleared without a call to the listener, while the charge goes through its
    // setter, which reports a change.
    m_cannonFiring = false;
    SetCannonCharge(false);
}

void CWind::SetCannonLaser(bool firing)
{
    if (firing == m_cannonFiring)
        return;
    // Stored before the call, so a listener that asks back already gets the cannon's wind, or the
    // round's again.
    m_cannonFiring = firing;
    if (ICourseListener* listener = Listener())
        listener->OnCannonLaser(firing);
}

void CWind::SetCannonCharge(bool on)
{
    if (on == m_cannonCharging)
        return;
    m_cannonCharging = on;
    if (ICourseListener* listener = Listener())
        listener->OnCannonCharge(on);
}
