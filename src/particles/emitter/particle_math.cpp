/*
 * Supplies the random draws, rotations, colour product and ground check that particles need. The
 * functions keep no state of their own; the random ones draw from Random() through RandomUnit, so
 * the number and order of calls decide the results.
 */
#include "particles/emitter/particle_math.h"

#include "base/color.h"
#include "base/random.h"

#include <algorithm>

namespace {

constexpr int kRandomSteps = 20000;

/// The angle between a unit axis and a vector; 0 for one without length.
float AngleFrom(const Vec3& axis, const Vec3& vector, bool negative)
{
    const float length = vector.Length();
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float angle = length < kTolerance ? 0 : std::acos(std::clamp(Vec3::Dot(axis, vector) / length, -1.0f, 1.0f));
    return negative ? -angle : angle;
}

} // namespace

float RandomUnit()
{
    // The modulus is 20,001, so both ends can come up: a remainder of 5000 gives 0.25, and 20000
    // gives 1.
    return static_cast<float>(Random() % (kRandomSteps + 1)) * (1.0f / kRandomSteps);
}

float RandomSigned()
{
    return RandomUnit() * 2 - 1;
}

float RandomIn(const Range<float>& range)
{
    return range.low + RandomUnit() * (range.high - range.low);
}

Vec3 RandomInBox(const Range<Vec3>& box)
{
    Vec3 point;
    // This order decides which draw lands on which axis, so changing it changes the points that a
    // given random sequence yields.
    for (const int axis : {1, 0, 2})
        point[axis] = RandomIn({box.low[axis], box.high[axis]});
    return point;
}

Matrix43 AxisRotation(const Vec3& axis, float angle)
{
    const auto [x, y, z] = axis.Normalized();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float k = 1 - c;
    return {{c + k * x * x, k * x * y - s * z, k * x * z + s * y},
            {k * x * y + s * z, c + k * y * y, k * y * z - s * x},
            {k * x * z - s * y, k * y * z + s * x, c + k * z * z}};
}

Matrix43 CounterRotation(const Matrix43& rotation, int axisMask)
{
    const auto& [x, y, z, translation] = rotation;
    Vec3 angles{AngleFrom({0, 1, 0}, {0, y.y, y.z}, y.z < -kTolerance),
                AngleFrom({0, 0, 1}, {z.x, 0, z.z}, z.x < -kTolerance),
                AngleFrom({1, 0, 0}, {x.x, x.y, 0}, x.y > kTolerance)};
    for (int axis = 0; axis < 3; ++axis) {
        // Only the masked angles survive into the turn that is inverted: a mask of 0b010 undoes
        // the y angle alone.
        if ((axisMask >> axis & 1) == 0)
            angles[axis] = 0;
    }
    Matrix43 turn;
    VOrientation::SetEuler(turn, angles);
    return turn.Inverse();
}

uint32_t ModulateColour(uint32_t colour, uint32_t tint)
{
    // The product's alpha is thrown away for the colour's own. A channel of 255 under a tint of
    // 255 becomes 65025 / 256 = 254.
    return WithAlpha(MixChannels(colour, tint, [](uint32_t a, uint32_t b) { return a * b / 256; }), AlphaOf(colour));
}

bool TouchesGround(float heightBefore, float heightAfter, float margin)
{
    if (IsNearZero(heightAfter))
        return true;
    // Mirrors both heights so that the end lies on the positive side. From 2 to -1 the start
    // becomes -2, which means a crossing.
    const float side = heightAfter > 0 ? 1.0f : -1.0f;
    return heightBefore * side <= -kTolerance || heightAfter * side - margin < kTolerance;
}
