// The small formulas that particles are moved and shaded by.
#pragma once

#include "base/math/matrix43.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

/// Speeds are per tick of 1/60 s.
constexpr float kTicksPerMs = 0.06f;
constexpr float kPercent = 0.01f;

/// One bit each for x, y and z.
constexpr int kAllAxes = 0b111;

template <class T>
struct Range {
    T low{};
    T high{};
};

/// A value that goes evenly from one time (or age) to another.
template <class T>
struct Keyframe {
    float start = 0;
    T from{};
    float end = 0;
    T to{};

    bool Covers(float time) const { return start <= time && time <= end; }
    T At(float time) const { return end > start ? from + (to - from) * (time - start) / (end - start) : from; }
};

/// One of 20,001 even steps from 0 to 1, and from -1 to 1.
float RandomUnit();
float RandomSigned();
float RandomIn(const Range<float>& range);
Vec3 RandomInBox(const Range<Vec3>& box);

/// Cuts the fraction off, and keeps what a damaged file makes of it within an int.
inline int Truncate(float value)
{
    constexpr float kLimit = 1e9f;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

/// The turn about an axis of any length.
Matrix43 AxisRotation(const Vec3& axis, float angle);
/// Undoes as much of a rotation as lies about the axes of the mask.
Matrix43 CounterRotation(const Matrix43& rotation, int axisMask);

/// Red, green and blue times those of the tint, in 256ths. The alpha stays.
uint32_t ModulateColour(uint32_t colour, uint32_t tint);

/// Combines two colours channel by channel.
template <class Mix>
uint32_t MixChannels(uint32_t a, uint32_t b, Mix mix)
{
    uint32_t colour = 0;
    for (int shift = 0; shift < 32; shift += 8)
        colour |= (static_cast<uint32_t>(mix(a >> shift & 0xFF, b >> shift & 0xFF)) & 0xFF) << shift;
    return colour;
}

/// Whether a point that went from one height to another above the ground has crossed it, or ends within `margin` of it.
bool TouchesGround(float heightBefore, float heightAfter, float margin);
