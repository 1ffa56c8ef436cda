/*
 * Picks birth points in a box or a sphere's cap, fades points towards the volume's edge and finds
 * where a particle comes back in. `CoreVolume` makes the opaque inner part that `VolumeOpacity`
 * takes as its second volume. A core is a copy, so it has to be made again when the volume
 * changes.
 */
#include "particles/emitter/generation_volume.h"

#include <initializer_list>

namespace {

constexpr float kSlack = 0.0001f;
/// Of a sphere's radius: a particle comes back just inside it.
constexpr float kEntryRadiusShare = 0.999f;

/// 1 at `full`, 0 at `edge`.
float FadeTowards(float value, float full, float edge)
{
    // Where the core reaches the edge there is nothing to fade over, and the division would be by
    // 0. Otherwise full 5, edge 10 and value 8 give 1 - 3/5 = 0.4.
    return IsNearZero(edge - full) ? 1 : 1 - (value - full) / (edge - full);
}

Vec3 RandomDirectionInCap(float coneAngle)
{
    // A draw too near the y axis is repeated, because its length divides below.
    Vec3 across;
    do {
        across = {RandomSigned(), 0, RandomSigned()};
    } while (across.Length() < kTolerance);
    const float y = RandomIn({std::cos(coneAngle / 2), 1});
    return across * (std::sqrt(std::fmax(1 - y * y, 0.0f)) / across.Length()) + Vec3{0, y, 0};
}

} // namespace

Vec3 GenerationVolume::RandomPoint() const
{
    if (!isSphere)
        return RandomInBox(box);
    const Vec3 direction = RandomDirectionInCap(coneAngle);
    return centre + direction * RandomIn(radius);
}

bool GenerationVolume::Contains(const Vec3& point) const
{
    // Only the outer radius counts: neither `radius.low` nor the cone is tested.
    if (isSphere)
        return (point - centre).Length() < radius.high + kSlack;
    for (int axis = 0; axis < 3; ++axis) {
        if (point[axis] < box.low[axis] - kTolerance || point[axis] > box.high[axis] + kTolerance)
            return false;
    }
    return true;
}

GenerationVolume GenerationVolume::CoreVolume() const
{
    GenerationVolume core = *this;
    core.radius = {coreA * radius.high, coreB * radius.high};
    const Vec3 shares{coreA, coreB, coreA};
    for (int axis = 0; axis < 3; ++axis) {
        if (shares[axis] >= 1)
            continue;
        // A side from 0 to 10 with a share of 0.5 has its core from 2.5 to 7.5.
        const float middle = (box.low[axis] + box.high[axis]) / 2;
        const float reach = shares[axis] * (box.high[axis] - box.low[axis]) / 2;
        core.box.low[axis] = middle - reach;
        core.box.high[axis] = middle + reach;
    }
    return core;
}

float GenerationVolume::VolumeOpacity(const Vec3& point, const GenerationVolume& core) const
{
    if (isSphere) {
        const float distance = (point - centre).Length();
        if (distance <= core.radius.low)
            return core.radius.low < kTolerance ? 1 : distance / core.radius.low;
        return distance < core.radius.high ? 1 : FadeTowards(distance, core.radius.high, radius.high);
    }

    float opacity = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (point[axis] < core.box.low[axis])
            opacity *= FadeTowards(point[axis], core.box.low[axis], box.low[axis]);
        else if (point[axis] > core.box.high[axis])
            opacity *= FadeTowards(point[axis], core.box.high[axis], box.high[axis]);
    }
    return opacity;
}

Vec3 GenerationVolume::EntryPoint(Vec3 point, const Vec3& motion) const
{
    if (isSphere)
        return centre - (point - centre).Normalized() * radius.high * kEntryRadiusShare;

    bool onAFace = false;
    // The first moving axis takes the point back to the face it entered by. A later one moves it
    // only if that leaves it short of its own face. In a box of 0 to 10, x 12 and z 14, both
    // moving by 1, go back to x -2, z 0, then forward to x 0, z 2.
    for (const int axis : {2, 1, 0}) {
        if (std::abs(motion[axis]) <= kSlack)
            continue;
        const float face = motion[axis] > 0 ? box.low[axis] : box.high[axis];
        const float sinceEntry = (point[axis] - face) / motion[axis];
        if (!onAFace || sinceEntry <= 0)
            point -= motion * sinceEntry;
        onAFace = true;
    }
    return point;
}
