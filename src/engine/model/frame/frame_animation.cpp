/*
 * Moves animation between key tracks, poses and frames. SampleMotion turns tracks into pose
 * entries under each frame's pose name, and ApplyPose looks those entries up by pose name, so a
 * pose taken from one tree can drive another. The rest transform stands in for a missing track or
 * channel on both sides. ApplyPose writes only `local`, so the world matrices are old until
 * UpdateTransforms runs.
 */
#include "engine/model/frame/frame.h"

#include "base/text.h"

namespace {

// Relies on ToMatrix leaving the translation alone, since the rotation is written into the same
// matrix second.
Matrix43 Placement(const VQuaternion& rotation, const Vec3& position)
{
    Matrix43 matrix = Matrix43::Translation(position);
    rotation.ToMatrix(matrix);
    return matrix;
}

/// `track` if it has keys, else one that holds `target`, or none when `current` is there already.
template <typename Value>
SharedArray<VKey<Value>> TransitionTrack(const SharedArray<VKey<Value>>& track, const Value& target,
                                         const Value& current, float duration)
{
    // Existing keys are copied, so that edits here do not reach `other`. If both tracks come out
    // empty, SampleMotion without kDirect writes no entry and ApplyPose leaves `local` where it
    // stands.
    if (!track.empty() || LargestDifference(target, current) < kTolerance)
        return track.Unshared();
    const VKey<Value> keys[] = {{0.0f, target}, {duration, target}};
    return SharedArray<VKey<Value>>(keys);
}

template <typename Value>
SharedArray<VKey<Value>> TrackOf(std::span<const VKeySample> samples, std::optional<Value> VKeySample::*channel,
                                 float endTime, float startTime)
{
    std::vector<VKey<Value>> keys;
    for (const VKeySample& sample : samples)
        if (sample.*channel)
            keys.push_back({sample.time - startTime, *(sample.*channel)});
    // Needs samples in ascending time. With startTime 2, endTime 5 and a last sample at 3, the
    // keys end at 1 and a copy of the last value is added at 3. A last sample that lacks this
    // channel also gets the closing key.
    if (!keys.empty() && (!(samples.back().*channel) || samples.back().time < endTime))
        keys.push_back({endTime - startTime, keys.back().value});
    return SharedArray<VKey<Value>>(keys);
}

} // namespace

Vec3 VFrame::SamplePosition(float time) const
{
    return posKeys.empty() ? m_restLocal.translation : SampleTrack(posKeys, time);
}

VQuaternion VFrame::SampleRotation(float time) const
{
    return rotKeys.empty() ? m_restRotation : SampleTrack(rotKeys, time);
}

Vec3 VFrame::RootOffset(float time) const
{
    return posKeys.empty() || time <= 0.0f ? Vec3() : SamplePosition(time) - posKeys[0].value;
}

void VFrame::SampleMotion(float time, VPose& pose, uint32_t mode) const
{
    const bool direct = mode & SampleMode::kDirect;
    const bool skipped = (mode & SampleMode::kSkipTails) && Contains(m_name, "tail");
    if (!skipped && (direct || HasKeys())) {
        // Both values are filled in, from the rest transform if need be; the flags tell ApplyPose
        // which to use.
        VPoseKey key = {m_poseName, SampleRotation(time), SamplePosition(time)};
        SetFlagBits(key.flags, kPoseRotation, direct || !rotKeys.empty());
        SetFlagBits(key.flags, kPosePosition, direct || !posKeys.empty());
        pose.SetEntry(key);
    }
    // Unlike the ForEach walks, this leaves out the siblings of the starting frame. A skipped tail
    // still passes the call on to its children.
    if (mode & SampleMode::kDescendants)
        for (const VFrame* child = FirstChild(); child; child = child->NextSibling())
            child->SampleMotion(time, pose, mode);
}

void VFrame::ApplyPose(const VPose& pose)
{
    ForEach([&](VFrame& frame) {
        const VPoseKey* key = pose.Find(frame.m_poseName);
        if (!key || key->flags == 0)
            return;
        frame.local = Placement(key->flags & kPoseRotation ? key->rotation : frame.m_restRotation,
                                key->flags & kPosePosition ? key->position : frame.m_restLocal.translation);
    });
}

void VFrame::CopyStartPoseTo(VFrame& target, bool recursive)
{
    // "Bip01 L Hand" is sought whole first and then as "L Hand"; a frame with no namesake is
    // passed over.
    const auto copy = [&](const VFrame& frame) {
        VFrame* namesake = target.FindByName(frame.m_name);
        if (!namesake && Contains(frame.m_name, "Bip"))
            namesake = target.FindByName(frame.ShortName());
        if (namesake)
            namesake->SetLocalMatrix(Placement(frame.SampleRotation(0.0f), frame.SamplePosition(0.0f)));
    };
    ForEach(copy, recursive);
}

void VFrame::MakeTransitionKeys(const VFrame& other, float duration)
{
    rotKeys =
        TransitionTrack(other.rotKeys, VQuaternion::FromMatrix(other.local), VQuaternion::FromMatrix(local), duration);
    posKeys = TransitionTrack(other.posKeys, other.local.translation, local.translation, duration);
}

void VFrame::BuildKeysFromSamples(std::span<const VKeySample> samples, float endTime, float startTime)
{
    // A channel that no sample has gives an empty track, which plays as the rest value.
    rotKeys = TrackOf(samples, &VKeySample::rotation, endTime, startTime);
    posKeys = TrackOf(samples, &VKeySample::position, endTime, startTime);
}

void VFrame::ReduceKeys(bool recursive)
{
    const auto reduce = [](VFrame& frame) {
        frame.posKeys = frame.ReducePositionKeys();
        frame.rotKeys = frame.ReduceRotationKeys();
    };
    ForEach(reduce, recursive);
}
