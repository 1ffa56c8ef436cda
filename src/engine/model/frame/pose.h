// A pose is the state of a model's frames at one instant: for each frame, by its short name, a rotation, a position
// and a scalar, each present or absent. A pose owns its keys, and allocates nothing once it has been filled before.
#pragma once

#include "base/math/quaternion.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

/// A frame's short name, turned into a small number once so that no text is compared while a model animates.
class VPoseName {
public:
    /// The empty name.
    VPoseName() = default;
    explicit VPoseName(std::string_view text);

    uint32_t Id() const { return m_id; }
    bool operator==(const VPoseName&) const = default;

private:
    uint32_t m_id = 0;
};

/// The channels that a key has.
enum PoseChannel : uint8_t {
    kPoseRotation = 0x1,
    kPosePosition = 0x2,
    kPoseScalar = 0x4,
};

struct VPoseKey {
    VPoseName name;
    VQuaternion rotation;
    Vec3 position;
    float scalar = 0.0f;
    uint8_t flags = 0; ///< PoseChannel bits
};

class VPose {
public:
    void Clear();
    std::span<const VPoseKey> Keys() const { return m_keys; }

    /// The key of that name or null; it stays valid until the pose gains another.
    VPoseKey* Find(VPoseName name);
    const VPoseKey* Find(VPoseName name) const;

    /// Writes the channels that `key` has into the key of its name, made if need be. Its other channels become absent.
    void SetEntry(const VPoseKey& key);

    void CopyInto(VPose& destination) const;

    /// Moves `destination` toward this pose, whose weight is `factor`. What only one of them has is kept as it is.
    void BlendInto(VPose& destination, float factor) const;

    /// Moves `key` toward `other` in the channels that both have, and gives it those that only `other` has.
    static void BlendKey(VPoseKey& key, const VPoseKey& other, float factor);

private:
    static constexpr uint32_t kNoKey = UINT32_MAX;

    std::vector<VPoseKey> m_keys;
    std::vector<uint32_t> m_keyOfName; ///< by name id: an index into m_keys, or kNoKey
};

/// `a` blended toward `b` by `factor`. The result is one of four poses that are handed out in turn: use it at once.
VPose& VBlendPoses(const VPose& a, const VPose& b, float factor);
