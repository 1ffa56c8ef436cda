/*
 * Horizontal-plane math for the aiming aids; AimDirection(a) equals TurnAboutVertical of +z by a.
 */
#include "round/shot/aim_geometry.h"

#include <algorithm>
#include <cmath>

Vec3 TurnAboutVertical(const Vec3& v, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}

Vec3 AimDirection(float angle)
{
    return {-std::sin(angle), 0, std::cos(angle)};
}

void StepRamp(int32_t direction, int32_t& last, float& ramp, float seconds)
{
    // The first update of a direction gives 0; held at 0.1 s per update, 0.1 and 0.2 follow.
    ramp = direction != 0 && direction == last ? std::clamp(ramp + seconds, 0.0f, 1.0f) : 0.0f;
    last = direction;
}

float LevelDistance(const Vec3& a, const Vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}
