/*
 * Builds the planes of boxes and sweeps spheres and boxes against them. A box is treated as three
 * slabs, each a pair of opposite faces, and a point is inside when it lies behind all six planes.
 * Both sweeps go through the directions one by one, find the share of the motion at which the
 * facing side is reached, and accept it only if the other two directions overlap at that moment.
 * What already overlaps on entry is let go, so that it can move out again.
 */
#include "engine/model/collision/box_geometry.h"

#include <algorithm>

namespace {

/// Boxes that have entered each other by less than this share of the motion still count as touching.
constexpr float kOverlapAllowance = 0.001f;

enum : int { kX, kY, kZ };
constexpr int kAxes[] = {kX, kY, kZ};

Vec3 AlongAxis(int axis, float length)
{
    Vec3 vector;
    vector[axis] = length;
    return vector;
}

BoxSlab UnitSlab(const BoundingBox& box, int axis)
{
    return {Plane::Through(box.min, AlongAxis(axis, -1)), Plane::Through(box.max, AlongAxis(axis, 1))};
}

bool IsWithin(const BoxSlab& slab, const Vec3& point, float radius)
{
    return PlaneDistance(slab.first, point) <= radius && PlaneDistance(slab.second, point) <= radius;
}

/// Planes through a box's corners have normals as long as the faces are large; a radius is a length.
BoxSlabs WithUnitNormals(BoxSlabs slabs)
{
    for (BoxSlab& slab : slabs) {
        for (Plane* plane : {&slab.first, &slab.second}) {
            // Normal and offset are divided alike, so the plane stays where it is: a normal of (0,
            // 0, 4) with d = -8 becomes (0, 0, 1) with d = -2. The normal of a collapsed face has
            // no length and is left alone.
            if (const float length = plane->normal.Length(); length > 0)
                *plane = {plane->normal / length, plane->d / length};
        }
    }
    return slabs;
}

bool RangesMeet(const BoundingBox& a, const BoundingBox& b, int axis)
{
    return a.min[axis] <= b.max[axis] && b.min[axis] <= a.max[axis];
}

BoundingBox Moved(const BoundingBox& box, const Vec3& way)
{
    return {box.min + way, box.max + way};
}

} // namespace

BoxCorners CornersOf(const BoundingBox& box, const Matrix43& matrix)
{
    BoxCorners corners;
    for (size_t number = 0; number < corners.size(); ++number) {
        Vec3 corner;
        // Corner 5 is binary 101, so it takes the largest x, the least y and the largest z.
        for (const int axis : kAxes)
            corner[axis] = number >> axis & 1 ? box.max[axis] : box.min[axis];
        corners[number] = matrix.TransformPoint(corner);
    }
    return corners;
}

Plane FacePlane(const BoxCorners& corners, size_t face)
{
    const auto [a, b, c, d] = kBoxFaces[face];
    // The order of the corners in kBoxFaces decides which way the normal points. The cross product
    // of two edges is as long as the face's area: a face of 2 by 3 gives a normal of length 6.
    return Plane::Through(corners[d], Vec3::Cross(corners[a] - corners[b], corners[b] - corners[c]));
}

BoxSlabs VBoxPlanes(const BoundingBox& box, const Matrix43& matrix)
{
    const BoxCorners corners = CornersOf(box, matrix);
    const auto slab = [&](BoxFace first, BoxFace second) {
        return BoxSlab{FacePlane(corners, first), FacePlane(corners, second)};
    };
    return {slab(kMinZFace, kMaxZFace), slab(kMinYFace, kMaxYFace), slab(kMaxXFace, kMinXFace)};
}

float VBoxPlanesDistance(const Vec3& point, const BoxSlabs& slabs)
{
    const auto distance = [&](const BoxSlab& slab) {
        return std::max(PlaneDistance(slab.first, point), PlaneDistance(slab.second, point));
    };
    // The plane the point is farthest in front of decides. As the normals may be of any length,
    // the sign can be relied on, but the value need not be a distance.
    return std::max({distance(slabs[0]), distance(slabs[1]), distance(slabs[2])});
}

float VSweepSphereBoxPlanes(const Vec3& origin, const Vec3& motion, const BoxSlabs& faces, Plane* touched, float radius)
{
    const BoxSlabs slabs = WithUnitNormals(faces);
    for (const BoxSlab& slab : slabs) {
        const float along = Vec3::Dot(slab.first.normal, motion);
        if (IsNearZero(along))
            continue;
        // Motion along the outward normal of the first face leaves through that face, so it can
        // enter only through the opposite one.
        const Plane& entered = along > 0 ? slab.second : slab.first;
        const float approach = std::abs(along);
        const float gap = PlaneDistance(entered, origin) - radius;
        // The sphere stays in front of this face for the whole motion, and that alone rules out a
        // touch with the box.
        if (gap > approach)
            return kNoTouch;
        if (gap < 0)
            continue;

        const float share = gap / approach;
        const Vec3 centre = origin + motion * share;
        // The slab being entered is left out, as rounding could put the centre a trace outside its
        // own plane. With a gap of 3 and an approach of 4 the centre is tested at 0.75 of the
        // motion.
        const auto holdsIt = [&](const BoxSlab& other) { return &other == &slab || IsWithin(other, centre, radius); };
        if (std::all_of(slabs.begin(), slabs.end(), holdsIt)) {
            if (touched)
                *touched = {entered.normal, entered.d - radius};
            return share;
        }
    }
    return kNoTouch;
}

float VSweepSphereBox(const BoundingBox& box, const Vec3& origin, const Vec3& motion, const Matrix43* matrix,
                      Plane* touched, float radius)
{
    // The upright axis comes last.
    const BoxSlabs slabs =
        matrix ? VBoxPlanes(box, *matrix) : BoxSlabs{UnitSlab(box, kX), UnitSlab(box, kZ), UnitSlab(box, kY)};
    return VSweepSphereBoxPlanes(origin, motion, slabs, touched, radius);
}

float VSweepBoxBox(const BoundingBox& moving, const Vec3& motion, const BoundingBox& fixed, Plane* touched)
{
    BoundingBox swept = moving;
    swept.Include(Moved(moving, motion));

    for (const int axis : kAxes) {
        // If the ranges never meet on this axis, skipping it is enough: the tests of the other
        // axes look at this one too and fail.
        if (IsNearZero(motion[axis]) || !RangesMeet(swept, fixed, axis))
            continue;
        const bool rising = motion[axis] > 0;
        const float gap = rising ? fixed.min[axis] - moving.max[axis] : fixed.max[axis] - moving.min[axis];
        // Gap and motion have the same sign while the fixed box lies ahead, also when moving down:
        // -6 / -8 gives 0.75. A share of -0.0005 still counts as touching and is raised to 0,
        // while -0.01 means the face is already behind.
        if (gap / motion[axis] <= -kOverlapAllowance)
            continue;

        const float share = std::max(gap / motion[axis], 0.0f);
        const BoundingBox there = Moved(moving, motion * share);
        if (RangesMeet(there, fixed, (axis + 1) % 3) && RangesMeet(there, fixed, (axis + 2) % 3)) {
            // The plane goes through the leading side of the moved box and faces against the
            // motion.
            if (touched)
                *touched = Plane::Through(rising ? there.max : there.min, AlongAxis(axis, rising ? -1.0f : 1.0f));
            return share;
        }
    }
    return kNoTouch;
}
