// The geometry of the ball's contacts: points in triangles, segments through planes, closest points and a sphere swept
// past a point. Free functions over plain values, in float.
#pragma once

#include "base/math/vec3.h"

#include <array>

namespace sim {

/// On the inner side of every edge, or on an edge's line; an edge of a degenerate triangle excludes nothing.
bool PointInTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c);
/// The same test with the corners taken at p's height: a test in the x/z plane, in fewer steps.
bool PointInTriangleXZ(const Vec3& p, const std::array<Vec3, 3>& corners);
/// The share of `d` after which p + t d meets the plane n . x + d0 = 0; 1 when it does not meet it head on. With
/// `cull`, a start behind the plane gives 0.
float SegmentPlaneFraction(const Vec3& p, const Vec3& d, const Vec3& n, float d0, bool cull);
Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p);
/// The nearest of the closest points on the edges; ties go to the second edge, then the first, then the third.
Vec3 ClosestPointOnTriangle(const Vec3& p, const std::array<Vec3, 3>& corners);
/// The share of `d` after which a ball of `radius` at p touches q; 1 when it does not.
float SweepSphereVsPoint(const Vec3& q, const Vec3& p, const Vec3& d, float radius);
/// A ray against a triangle by two edge cross products: the share of `d`, or 1 when it misses.
float RayTriangleFraction(const Vec3& origin, const Vec3& d, const std::array<Vec3, 3>& corners);
/// The share of `d` at which the segment enters the box; 1 when it does not, 0 from inside.
float SegmentBoxEntry(const Vec3& origin, const Vec3& d, const BoundingBox& box);

} // namespace sim
