// The round shapes that figures are made of. Each is a row of hoops, over which a skin of triangles is drawn.
#pragma once

#include "base/math/matrix43.h"

#include <vector>

/// The bones that a point follows: `blend` of the way from the first to the second.
struct Binding {
    int first = 0;
    int second = 0;
    float blend = 0;
};

/// An ellipse. `a` x `b` points along the shape.
struct Hoop {
    Vec3 center;
    Vec3 a, b; ///< Both zero at a tip.
    Binding binding;

    bool IsTip() const { return a.IsNearZero(); }
};

struct Surface {
    std::vector<Hoop> hoops;
    int sides = 0;
    float pleats = 0; ///< Every second side lies deeper by this share of the radius.

    Vec3 Point(int hoop, int side) const;
    Vec3 Normal(int hoop, int side) const;
    void Place(const Matrix43& placement);
};

struct TubeKnot {
    Vec3 center;
    float radius = 0;
    int bone = 0;
};

struct TubeStyle {
    float flatness = 1; ///< Its depth against its width.
    float ends = 1;     ///< How far its ends bulge: 1 is a half ball.
};

/// An ellipsoid around the origin, closed flat at `share` of the way from its top to its bottom.
std::vector<Hoop> BallHoops(const Vec3& radii, float share, int sides, int bone);
/// A ring that lies flat around the origin.
std::vector<Hoop> RingHoops(float radius, float thickness, int bone);
/// A smooth hose through at least two knots, no two neighbours of which are in one place.
std::vector<Hoop> TubeHoops(const std::vector<TubeKnot>& knots, const TubeStyle& style);
