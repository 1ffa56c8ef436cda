// Every transcendental function that the simulation calls, in float. All clients must compute the same flight, so
// none of round/sim calls <cmath> for these directly: one place to pin them down.
#pragma once

#include "base/math/vec3.h"

#include <cmath>

namespace sim {

inline float Sin(float x)
{
    return std::sin(x);
}

inline float Cos(float x)
{
    return std::cos(x);
}

/// The argument clamped to -1..1 first.
inline float Acos(float x)
{
    return std::acos(x < -1.0f ? -1.0f : x > 1.0f ? 1.0f : x);
}

inline float Sqrt(float x)
{
    return std::sqrt(x);
}

inline float Floor(float x)
{
    return std::floor(x);
}

inline float Abs(float x)
{
    return std::fabs(x);
}

/// cos 20 degrees: ground whose normal's y is above it is flat.
constexpr float kCosFlat = 0.93969262f;
/// cos 45 degrees.
constexpr float kCos45 = 0.70710678f;
constexpr float kSin60 = 0.86602540f;

/// The horizontal distance.
inline float FlatDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return Sqrt(dx * dx + dz * dz);
}

/// From `from` toward `to`, level and of length 1; zero when they are one above the other.
inline Vec3 FlatDirection(const Vec3& from, const Vec3& to)
{
    return Vec3{to.x - from.x, 0, to.z - from.z}.Normalized();
}

} // namespace sim
