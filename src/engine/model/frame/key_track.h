// Animation keys: a frame's position and rotation over time, how a track is sampled and how it is thinned out.
#pragma once

#include "base/math/quaternion.h"
#include "engine/model/frame/shared_array.h"

#include <array>
#include <optional>
#include <span>

/// A value at a time, in seconds from the start of the model's animation.
template <typename Value>
struct VKey {
    float time = 0.0f;
    Value value;
};

using VPosKey = VKey<Vec3>;
using VRotKey = VKey<VQuaternion>;

/// Keys by ascending time.
using VPosTrack = SharedArray<VPosKey>;
using VRotTrack = SharedArray<VRotKey>;

/// One instant of an imported animation.
struct VKeySample {
    float time = 0.0f;
    std::optional<VQuaternion> rotation;
    std::optional<Vec3> position;
};

/// `rotation` or its negative, which turns alike: whichever lies closer to `other`.
VQuaternion NearestEquivalent(const VQuaternion& rotation, const VQuaternion& other);

/// The largest difference between two like components.
float LargestDifference(const Vec3& a, const Vec3& b);
float LargestDifference(const VQuaternion& a, const VQuaternion& b);

/// Interpolates along the shorter arc. The result is not normalised again.
VQuaternion VQuatSlerp(const VQuaternion& a, const VQuaternion& b, float t);

/// The value of a track that has keys: the first key's before its start, the last segment carried on after its end.
Vec3 SampleTrack(const VPosTrack& track, float time);
VQuaternion SampleTrack(const VRotTrack& track, float time);

/// The track without the keys that their neighbours predict.
VPosTrack ReduceTrack(const VPosTrack& track);
VRotTrack ReduceTrack(const VRotTrack& track);

/// Whether the first (component 0) or second (1) value of some pair lies in [low, high]. True for no pairs at all.
bool VAnyPairInRange(float low, float high, std::span<const std::array<float, 2>> pairs, int component);
