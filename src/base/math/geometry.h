// Questions about boxes, segments and directions.
#pragma once

#include "base/math/vec3.h"

/// The share of `motion` after which the moving box meets the fixed one; 1 if it does not, and negative
/// if they overlap already. `normal` is not set for a contact at the very start.
float VSweptBoxTest(const BoundingBox& moving, const Vec3& motion, const BoundingBox& fixed, Vec3* normal = nullptr);

/// Finds the point of the segment a-b that is closest to `point`, and returns the way from there to `point`.
Vec3 VClosestPointOnSegment(const Vec3& point, const Vec3& a, const Vec3& b, Vec3& closest);

/// The angle from `a` to `b` seen from above (y is ignored): positive from z towards x. 0 if either has no length.
float VSignedAngle2D(const Vec3& a, const Vec3& b);

/// The angle in -pi..pi: whole turns are taken off first, then one more if needed.
float WrapAngle(float angle);
