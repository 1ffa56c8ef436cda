/*
 * Maps frame names to small ids, and lets a pose find its keys through a table indexed by those
 * ids. Keys lie densely in one list while the table holds their places, so whatever adds or clears
 * keys must change both. Copying and blending go through the destination's own lookup, so two
 * poses may hold their keys in different orders. Name ids are shared by the whole process and
 * guarded by a lock.
 */
#include "engine/model/frame/pose.h"

#include "engine/model/frame/key_track.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

constexpr size_t kBlendRingSize = 4;

void CopyChannels(VPoseKey& to, const VPoseKey& from, uint8_t channels)
{
    if (channels & kPoseRotation)
        to.rotation = from.rotation;
    if (channels & kPosePosition)
        to.position = from.position;
    if (channels & kPoseScalar)
        to.scalar = from.scalar;
}

} // namespace

VPoseName::VPoseName(std::string_view text)
{
    // Frames are named on loader threads too.
    static std::mutex mutex;
    static std::map<std::string, uint32_t, std::less<>> ids = {{"", 0}};

    const std::lock_guard lock(mutex);
    auto known = ids.find(text);
    if (known == ids.end())
        known = ids.emplace(text, static_cast<uint32_t>(ids.size())).first;
    m_id = known->second;
}

void VPose::Clear()
{
    // Goes first, while the keys still tell which table slots are in use. The table keeps its size
    // for the next filling.
    for (const VPoseKey& key : m_keys)
        m_keyOfName[key.name.Id()] = kNoKey;
    m_keys.clear();
}

const VPoseKey* VPose::Find(VPoseName name) const
{
    if (name.Id() >= m_keyOfName.size() || m_keyOfName[name.Id()] == kNoKey)
        return nullptr;
    return &m_keys[m_keyOfName[name.Id()]];
}

VPoseKey* VPose::Find(VPoseName name)
{
    return const_cast<VPoseKey*>(std::as_const(*this).Find(name));
}

void VPose::SetEntry(const VPoseKey& key)
{
    if (VPoseKey* own = Find(key.name)) {
        CopyChannels(*own, key, key.flags);
        // Values of channels that `key` lacks stay in memory, but without their bits they count as
        // absent.
        own->flags = key.flags;
        return;
    }
    if (key.name.Id() >= m_keyOfName.size())
        m_keyOfName.resize(key.name.Id() + 1, kNoKey);
    // The new key's place is the list's size before it is appended.
    m_keyOfName[key.name.Id()] = static_cast<uint32_t>(m_keys.size());
    m_keys.push_back(key);
}

void VPose::CopyInto(VPose& destination) const
{
    for (const VPoseKey& key : m_keys)
        destination.SetEntry(key);
}

void VPose::BlendInto(VPose& destination, float factor) const
{
    if (IsNearZero(factor - 1.0f)) {
        CopyInto(destination);
        return;
    }
    for (VPoseKey key : m_keys) {
        VPoseKey* target = destination.Find(key.name);
        if (!target) {
            destination.SetEntry(key);
            continue;
        }
        // The destination keeps its sign, however many poses are blended into it.
        key.rotation = NearestEquivalent(key.rotation, target->rotation);
        BlendKey(*target, key, factor);
    }
}

void VPose::BlendKey(VPoseKey& key, const VPoseKey& other, float factor)
{
    const uint8_t shared = key.flags & other.flags;
    if (shared & kPoseRotation)
        key.rotation = VQuatSlerp(key.rotation, other.rotation, factor);
    if (shared & kPosePosition)
        key.position = key.position * (1.0f - factor) + other.position * factor;
    if (shared & kPoseScalar)
        key.scalar = key.scalar * (1.0f - factor) + other.scalar * factor;
    // With flags 0x3 here and 0x6 in `other`, 0x2 is blended, 0x4 is copied, and the key ends with
    // 0x7.
    CopyChannels(key, other, other.flags & ~shared);
    key.flags |= other.flags;
}

// A result survives three further calls; the fourth reuses its place in the ring.
VPose& VBlendPoses(const VPose& a, const VPose& b, float factor)
{
    static std::array<VPose, kBlendRingSize> ring;
    static VPose work;
    static size_t next = 0;

    // Built aside, because `a` or `b` may be the very pose whose turn has come.
    work.Clear();
    a.CopyInto(work);
    b.BlendInto(work, factor);

    VPose& result = ring[next];
    next = (next + 1) % ring.size();
    // Swapping hands the older pose's storage to `work`, which the next call clears and fills
    // again.
    std::swap(result, work);
    return result;
}
