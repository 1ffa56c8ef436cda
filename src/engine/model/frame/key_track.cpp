/*
 * Samples animation tracks at a given time and thins them out. Positions and rotations share the
 * templates Sample, Between and Reduce, which differ by type only in the overloads of Interpolate
 * and LargestDifference. Reduce drops a key using the same interpolation that Sample later uses to
 * fill the gap, so a change to one curve has to hold for both.
 */
#include "engine/model/frame/key_track.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

/// Rotations whose dot product is this close to 1 are interpolated linearly.
constexpr float kLinearArc = 0.05f;

/// A key is dropped when its neighbours predict each of its components this well.
constexpr float kReductionTolerance = 0.0001f;

Vec3 Interpolate(const Vec3& a, const Vec3& b, float t)
{
    return a + (b - a) * t;
}

VQuaternion Interpolate(const VQuaternion& a, const VQuaternion& b, float t)
{
    return VQuatSlerp(a, b, t);
}

template <typename Value>
Value Between(const VKey<Value>& from, const VKey<Value>& to, float time)
{
    // Two keys at the same time would otherwise divide by zero. The later one wins.
    if (!(to.time > from.time))
        return to.value;
    // The fraction isn't clamped: with keys at 1 and 2, a time of 3 gives 2, which carries the
    // segment on past its end.
    return Interpolate(from.value, to.value, (time - from.time) / (to.time - from.time));
}

template <typename Value>
Value Sample(const SharedArray<VKey<Value>>& track, float time)
{
    // The last key is left out of the search, so that it also closes the segment for any later time.
    const auto isEarlier = [](const VKey<Value>& key, float t) { return key.time < t; };
    // The track must hold at least one key, since end() - 1 is formed here. With a single key the
    // range is empty and the next test returns that key's value.
    const VKey<Value>* next = std::lower_bound(track.begin(), track.end() - 1, time, isEarlier);
    if (next == track.begin() || next->time == time)
        return next->value;
    return Between(next[-1], *next, time);
}

template <typename Value>
SharedArray<VKey<Value>> Reduce(const SharedArray<VKey<Value>>& track)
{
    if (track.size() <= 2)
        return track;

    std::vector<VKey<Value>> kept = {track[0]};
    for (size_t i = 1; i + 1 < track.size(); ++i) {
        // The prediction starts from the last key kept, not from the one just before, because
        // dropped keys won't be there when the track is sampled. Values 0, 5 and 10 at times 0, 1
        // and 2 predict 5 for the middle key, so it goes.
        const Value predicted = Between(kept.back(), track[i + 1], track[i].time);
        if (LargestDifference(predicted, track[i].value) > kReductionTolerance)
            kept.push_back(track[i]);
    }
    kept.push_back(track[track.size() - 1]);
    return SharedArray<VKey<Value>>(kept);
}

} // namespace

float LargestDifference(const Vec3& a, const Vec3& b)
{
    return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
}

float LargestDifference(const VQuaternion& a, const VQuaternion& b)
{
    return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z), std::abs(a.w - b.w)});
}

VQuaternion NearestEquivalent(const VQuaternion& rotation, const VQuaternion& other)
{
    if (VQuaternion::Dot(rotation, other) < 0.0f)
        return {-rotation.x, -rotation.y, -rotation.z, -rotation.w};
    return rotation;
}

VQuaternion VQuatSlerp(const VQuaternion& a, const VQuaternion& b, float t)
{
    // Flipping one end makes the cosine zero or more, which selects the shorter arc.
    const VQuaternion from = NearestEquivalent(a, b);
    const float cosine = VQuaternion::Dot(from, b);

    float fromWeight = 1.0f - t;
    float toWeight = t;
    // For nearly equal rotations the sine approaches zero and the division below would lose its
    // precision. Rounding can also push the cosine just above 1, where acos gives no number; the
    // linear weights cover that too. A cosine of 0.96 stays linear, 0.9 does not.
    if (1.0f - cosine >= kLinearArc) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        fromWeight = std::sin(fromWeight * angle) / sine;
        toWeight = std::sin(toWeight * angle) / sine;
    }
    return {fromWeight * from.x + toWeight * b.x, fromWeight * from.y + toWeight * b.y,
            fromWeight * from.z + toWeight * b.z, fromWeight * from.w + toWeight * b.w};
}

Vec3 SampleTrack(const VPosTrack& track, float time)
{
    return Sample(track, time);
}

VQuaternion SampleTrack(const VRotTrack& track, float time)
{
    return Sample(track, time);
}

VPosTrack ReduceTrack(const VPosTrack& track)
{
    return Reduce(track);
}

VRotTrack ReduceTrack(const VRotTrack& track)
{
    return Reduce(track);
}

bool VAnyPairInRange(float low, float high, std::span<const std::array<float, 2>> pairs, int component)
{
    // This comes before the check of `component`, so an empty list gives true even for a component
    // that is out of range.
    if (pairs.empty())
        return true;
    if (component != 0 && component != 1)
        return false;
    return std::any_of(pairs.begin(), pairs.end(),
                       [&](const auto& pair) { return pair[component] >= low && pair[component] <= high; });
}
