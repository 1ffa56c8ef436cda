/*
 * Finds where a moving ball or point meets triangles, planes, points and boxes, from the arguments
 * alone and with no stored state. A sweep takes a start and a displacement `d` and returns a share
 * of `d`, with 1 for a miss, so the smallest of several results is the earliest contact. The
 * closest-point functions return positions instead, the one for triangles by way of the one for
 * segments.
 */
#include "round/sim/sweep_geometry.h"

#include "round/sim/sim_math.h"

#include <algorithm>

namespace sim {

bool PointInTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c)
{
    const auto sameSide = [&p](const Vec3& from, const Vec3& to, const Vec3& opposite) {
        const Vec3 edge = to - from;
        return Vec3::Dot(Vec3::Cross(edge, p - from), Vec3::Cross(edge, opposite - from)) >= 0;
    };
    return sameSide(a, b, c) && sameSide(b, c, a) && sameSide(c, a, b);
}

bool PointInTriangleXZ(const Vec3& p, const std::array<Vec3, 3>& c)
{
    // The y components of the cross products of level vectors; their other components are zero.
    const auto sameSide = [&p](const Vec3& from, const Vec3& to, const Vec3& opposite) {
        const float ex = to.x - from.x, ez = to.z - from.z;
        const float toPoint = ez * (p.x - from.x) - ex * (p.z - from.z);
        const float toOpposite = ez * (opposite.x - from.x) - ex * (opposite.z - from.z);
        return toPoint * toOpposite >= 0;
    };
    return sameSide(c[0], c[1], c[2]) && sameSide(c[1], c[2], c[0]) && sameSide(c[2], c[0], c[1]);
}

float SegmentPlaneFraction(const Vec3& p, const Vec3& d, const Vec3& n, float d0, bool cull)
{
    // This comes before the `cull` test, so a start behind the plane that moves out along the
    // normal gets 1, not 0.
    if (Vec3::Dot(n, d) > 0)
        return 1.0f;
    const float a = Vec3::Dot(n, p) + d0;
    const float b = Vec3::Dot(n, p + d) + d0;
    if (cull && a < 0)
        return 0;
    if ((a <= 0 && b >= 0) || (a >= 0 && b <= 0)) {
        // With distances of 3 before and -1 after, the plane lies 3 / 4 = 0.75 along. A sum of 0
        // is a move within the plane, where the division has no answer.
        const float sum = Abs(a) + Abs(b);
        return sum > 0 ? Abs(a) / sum : 0;
    }
    return 1.0f;
}

Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p)
{
    const Vec3 ab = b - a;
    const float length = ab.LengthSquared();
    if (length <= 0)
        return a;
    const float t = std::clamp(Vec3::Dot(p - a, ab) / length, 0.0f, 1.0f);
    return a + ab * t;
}

Vec3 ClosestPointOnTriangle(const Vec3& p, const std::array<Vec3, 3>& c)
{
    const Vec3 candidates[3] = {ClosestPointOnSegment(c[1], c[2], p), ClosestPointOnSegment(c[0], c[1], p),
                                ClosestPointOnSegment(c[2], c[0], p)};
    Vec3 best = candidates[0];
    float bestDistance = (best - p).LengthSquared();
    for (int i = 1; i < 3; ++i) {
        const float distance = (candidates[i] - p).LengthSquared();
        if (distance < bestDistance) {
            best = candidates[i];
            bestDistance = distance;
        }
    }
    return best;
}

float SweepSphereVsPoint(const Vec3& q, const Vec3& p, const Vec3& d, float radius)
{
    // Solves |offset + t d| = radius for t. From 5 away, with a `d` of 10 straight at q and a
    // radius of 1: a = 100, b = -100, c = 24, so t0 = 0.4 and t1 = 0.6.
    const Vec3 offset = p - q;
    const float a = Vec3::Dot(d, d);
    if (a <= 0)
        return 1.0f;
    const float b = 2 * Vec3::Dot(d, offset);
    const float c = Vec3::Dot(offset, offset) - radius * radius;
    const float discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        return 1.0f;
    const float root = Sqrt(discriminant);
    const float t0 = (-b - root) / (2 * a);
    const float t1 = (-b + root) / (2 * a);
    if (t0 >= 0 && t0 < 1)
        return t0;
    // The ball starts within the radius: the share at which it leaves is returned, not 0.
    if (t0 < 0 && t1 > 0 && t1 < 1)
        return t1;
    return 1.0f;
}

float RayTriangleFraction(const Vec3& origin, const Vec3& d, const std::array<Vec3, 3>& c)
{
    const Vec3 e1 = c[1] - c[0], e2 = c[2] - c[0];
    const Vec3 h = Vec3::Cross(d, e2);
    const float det = Vec3::Dot(e1, h);
    // A `d` parallel to the triangle, or a triangle without area, would divide by nearly 0. The
    // sign of det is not looked at, so both faces can be hit.
    if (IsNearZero(det))
        return 1.0f;
    const float inverse = 1 / det;
    const Vec3 s = origin - c[0];
    const float u = Vec3::Dot(s, h) * inverse;
    if (u < 0 || u > 1)
        return 1.0f;
    const Vec3 q = Vec3::Cross(s, e1);
    const float v = Vec3::Dot(d, q) * inverse;
    if (v < 0 || u + v > 1)
        return 1.0f;
    const float t = Vec3::Dot(e2, q) * inverse;
    return t >= 0 && t < 1 ? t : 1.0f;
}

float SegmentBoxEntry(const Vec3& origin, const Vec3& d, const BoundingBox& box)
{
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // With hardly any movement on this axis there is nothing to divide by: the origin must
        // already lie between the two faces.
        if (IsNearZero(d[axis])) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis])
                return 1.0f;
            continue;
        }
        float t0 = (box.min[axis] - origin[axis]) / d[axis];
        float t1 = (box.max[axis] - origin[axis]) / d[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return 1.0f;
    }
    return enter;
}

} // namespace sim
