/*
 * Finds when a moving box meets a fixed one, the point of a segment closest to another point, and
 * angles on the x-z plane. The box test rules out motions whose swept ranges miss the fixed box,
 * takes the latest entry among the axes and tests the rest of the motion from there.
 */
#include "base/math/geometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

struct Entry {
    float time;
    int axis;
};

bool SweepOverlaps(const BoundingBox& moving, const Vec3& motion, const BoundingBox& fixed)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (moving.min[axis] + std::min(motion[axis], 0.0f) > fixed.max[axis] ||
            moving.max[axis] + std::max(motion[axis], 0.0f) < fixed.min[axis])
            return false;
    }
    return true;
}

/// When and along which axis the boxes' ranges have all met, if that is within the motion.
std::optional<Entry> FindEntry(const BoundingBox& moving, const Vec3& motion, const BoundingBox& fixed)
{
    if (!SweepOverlaps(moving, motion, fixed))
        return std::nullopt;

    std::optional<Entry> last;
    for (int axis = 0; axis < 3; ++axis) {
        // Avoids dividing by a motion near 0. The sweep test has already compared the ranges on
        // this axis.
        if (IsNearZero(motion[axis]))
            continue;
        const float gap = motion[axis] > 0 ? fixed.min[axis] - moving.max[axis] : fixed.max[axis] - moving.min[axis];
        const float time = gap / motion[axis];
        // The boxes meet only once the last axis has entered. A gap of 2 with motion 4 gives 0.5;
        // if another axis gives 0.75, that one decides.
        if (!last || time > last->time)
            last = Entry{time, axis};
    }
    return last && last->time < 1 ? last : std::nullopt;
}

} // namespace

float VSweptBoxTest(const BoundingBox& moving, const Vec3& motion, const BoundingBox& fixed, Vec3* normal)
{
    const std::optional<Entry> entry = FindEntry(moving, motion, fixed);
    if (!entry)
        return 1;
    if (IsNearZero(entry->time))
        return 0;

    // By then the boxes may have passed each other on another axis.
    const Vec3 way = motion * entry->time;
    if (!FindEntry({moving.min + way, moving.max + way}, motion * (1 - entry->time), fixed))
        return 1;

    // The normal may be null, and is written only here, pointing against the motion on the axis
    // entered last.
    if (normal) {
        *normal = {};
        (*normal)[entry->axis] = motion[entry->axis] > 0 ? -1.0f : 1.0f;
    }
    return entry->time;
}

Vec3 VClosestPointOnSegment(const Vec3& point, const Vec3& a, const Vec3& b, Vec3& closest)
{
    const Vec3 segment = b - a;
    const float along = Vec3::Dot(point - a, segment);
    const float whole = segment.LengthSquared();
    // If a equals b, along is 0 and a is chosen, so nothing is divided by zero.
    closest = along <= 0 ? a : along >= whole ? b : a + segment * (along / whole);
    return point - closest;
}

float VSignedAngle2D(const Vec3& a, const Vec3& b)
{
    const float lengthA = std::sqrt(a.x * a.x + a.z * a.z);
    const float lengthB = std::sqrt(b.x * b.x + b.z * b.z);
    if (IsNearZero(lengthA) || IsNearZero(lengthB))
        return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp((a.x * b.x + a.z * b.z) / (lengthA * lengthB), -1.0f, 1.0f));
    // Turning from +z to +x is positive.
    return b.x * a.z - b.z * a.x > 0 ? angle : -angle;
}

float WrapAngle(float angle)
{
    constexpr float kTurn = 2 * kPi;
    // For example -20 becomes 5.13 here, and the step below turns that into -1.15.
    if (std::fabs(angle) > kTurn)
        angle -= std::floor(angle / kTurn) * kTurn;
    if (angle > kPi)
        angle -= kTurn;
    else if (angle < -kPi)
        angle += kTurn;
    return angle;
}
