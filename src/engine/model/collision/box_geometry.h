// The corners, faces and planes of a box, and what a moving sphere or box meets of them.
#pragma once

#include "base/math/matrix43.h"

#include <array>

/// Where a box starts that is then widened point by point.
constexpr BoundingBox kEmptyBox = {{99999.0f, 99999.0f, 99999.0f}, {-99999.0f, -99999.0f, -99999.0f}};

/// What a sweep answers when it touches nothing: the whole way is free.
constexpr float kNoTouch = 1.0f;

/// Bit 0 of a corner's number picks the largest x, bit 1 the largest y, bit 2 the largest z.
using BoxCorners = std::array<Vec3, 8>;

enum BoxFace : size_t { kMinZFace, kMaxZFace, kMinYFace, kMaxXFace, kMaxYFace, kMinXFace };

/// The corner numbers of each BoxFace.
constexpr std::array<std::array<int, 4>, 6> kBoxFaces = {
    {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}}};

/// Two opposite faces. Their normals point out of the box, and are as long as the faces are large.
struct BoxSlab {
    Plane first;
    Plane second;
};

/// Least and most z, least and most y, most and least x.
using BoxSlabs = std::array<BoxSlab, 3>;

BoxCorners CornersOf(const BoundingBox& box, const Matrix43& matrix = {});
/// `face` is a BoxFace.
Plane FacePlane(const BoxCorners& corners, size_t face);
BoxSlabs VBoxPlanes(const BoundingBox& box, const Matrix43& matrix = {});

/// Positive for a point outside the box.
float VBoxPlanesDistance(const Vec3& point, const BoxSlabs& slabs);

// Each sweep gives the share of `motion` before the first touch, or kNoTouch, and in `touched` the face that is met.
// A sphere's touched face has a unit normal, and is moved out by the radius.

float VSweepSphereBoxPlanes(const Vec3& origin, const Vec3& motion, const BoxSlabs& slabs, Plane* touched,
                            float radius);
/// Without a matrix the box lies along the axes.
float VSweepSphereBox(const BoundingBox& box, const Vec3& origin, const Vec3& motion, const Matrix43* matrix,
                      Plane* touched, float radius);
float VSweepBoxBox(const BoundingBox& moving, const Vec3& motion, const BoundingBox& fixed, Plane* touched);
