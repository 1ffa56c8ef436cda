// A point or direction in space, and the simple shapes made of them.
#pragma once

#include <cmath>

constexpr float kPi = 3.14159265358979323846f;

constexpr float Radians(float degrees)
{
    return degrees * kPi / 180;
}

/// Anything smaller counts as zero.
constexpr float kTolerance = 0.00001f;

// The bounds themselves do not count as zero, and neither does NaN.
constexpr bool IsNearZero(float value)
{
    return value < kTolerance && value > -kTolerance;
}

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    // Any index but 0 and 1 gives z; there is no range check, so callers keep to 0 to 2.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator+(const Vec3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec3 operator-(const Vec3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vec3 operator/(float k) const { return {x / k, y / k, z / k}; }
    friend constexpr Vec3 operator*(float k, const Vec3& v) { return v * k; }
    constexpr Vec3& operator+=(const Vec3& v) { return *this = *this + v; }
    constexpr Vec3& operator-=(const Vec3& v) { return *this = *this - v; }
    constexpr Vec3& operator*=(float k) { return *this = *this * k; }
    // Exact, component by component; NearlyEqual is the one with a tolerance.
    constexpr bool operator==(const Vec3&) const = default;

    static constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

    // The order counts: x cross y is z, and y cross x is -z.
    static constexpr Vec3 Cross(const Vec3& a, const Vec3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    // The axes are judged one by one, so b may lie in a small cube around a, not a ball.
    static constexpr bool NearlyEqual(const Vec3& a, const Vec3& b) { return (a - b).IsNearZero(); }

    // The leading :: reaches the free function, which this member's name would otherwise hide.
    constexpr bool IsNearZero() const { return ::IsNearZero(x) && ::IsNearZero(y) && ::IsNearZero(z); }
    constexpr float LengthSquared() const { return Dot(*this, *this); }
    float Length() const { return std::sqrt(LengthSquared()); }

    /// Of length 1, or zero if it was near zero.
    Vec3 Normalized() const { return IsNearZero() ? Vec3{} : *this * (1 / Length()); }
    Vec3& Normalize() { return *this = Normalized(); }
};

struct BoundingSphere {
    Vec3 center;
    float radius = 0;
};

/// A box along the axes.
struct BoundingBox {
    // A default box is the single point at the origin, and Include never shrinks it: adding (5, 5,
    // 5) gives 0 to 5 on each axis. To bound a set of points, start from the first one.
    Vec3 min;
    Vec3 max;

    constexpr Vec3 Center() const { return (min + max) * 0.5f; }

    /// Grows the box just enough to hold the point.
    constexpr void Include(const Vec3& point) { Include(BoundingBox{point, point}); }

    constexpr void Include(const BoundingBox& box)
    {
        for (int axis = 0; axis < 3; ++axis) {
            min[axis] = box.min[axis] < min[axis] ? box.min[axis] : min[axis];
            max[axis] = box.max[axis] > max[axis] ? box.max[axis] : max[axis];
        }
    }
};

/// The points p with normal . p + d = 0.
struct Plane {
    // Need not be of length 1, but PlaneDistance gives true distances only if it is.
    Vec3 normal;
    float d = 0;

    static constexpr Plane Through(const Vec3& point, const Vec3& normal)
    {
        // Through (0, 3, 0) with normal (0, 1, 0), d is -3, and PlaneDistance then gives 2 for (0,
        // 5, 0).
        return {normal, -Vec3::Dot(normal, point)};
    }
};

// Positive on the side the normal points to, negative behind it.
constexpr float PlaneDistance(const Plane& plane, const Vec3& point)
{
    return Vec3::Dot(plane.normal, point) + plane.d;
}
