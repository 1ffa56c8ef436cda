// A model's timeline: its motions, notes and animation sets, and the pose at any time of it.
#include "engine/model/model.h"

#include <algorithm>

namespace {

constexpr size_t kTempPoseCount = 8;
constexpr float kUnknownLength = -1.0f;

/// Samples `first` and its later siblings, each with its descendants.
void SampleChain(const VFrame* first, float time, VPose& pose)
{
    for (const VFrame* frame = first; frame; frame = frame->NextSibling())
        frame->SampleMotion(time, pose, SampleMode::kDescendants);
}

void SampleTarget(const VFrame* target, float time, VPose& pose, uint32_t flags)
{
    if (!target)
        return;
    // With this flag the target's own keys stay out of the pose and only the frames below it are
    // sampled.
    if (flags & MotionFlag::kChildrenOnly)
        SampleChain(target->FirstChild(), time, pose);
    else
        target->SampleMotion(time, pose, SampleMode::kDescendants);
}

/// How far a motion has turned into the next, at a time after its end.
float BlendShare(const VMotion& motion, float time)
{
    // With an end of 2 and a blend end of 3, time 2.25 gives 0.25. Where both are equal, a time
    // past the end takes the other branch, so nothing is divided by zero.
    return time < motion.blendEnd ? (time - motion.end) / (motion.blendEnd - motion.end) : 1.0f;
}

} // namespace

std::span<const VMotion> VModel::Motions() const
{
    return m_shared->motions;
}

// The model's own motions come before those of the sets, and an earlier set before a later one,
// though within one table the last record of a name wins. The pointer leads into those tables and
// does not outlast a change to them.
const VMotion* VModel::FindMotion(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    if (const VMotion* own = FindLastNamed(m_shared->motions, name))
        return own;
    for (const VAnimSet& set : m_animSets)
        if (const VMotion* motion = FindLastNamed(set.motions, name))
            return motion;
    return nullptr;
}

float VModel::GetMotionLength(std::string_view name) const
{
    if (name.empty())
        return m_timelineLength;
    const VMotion* const motion = FindMotion(name);
    // The length includes the blend into the next motion. An unknown name gives -1, which callers
    // must tell from a real length.
    return motion ? motion->blendEnd - motion->start : kUnknownLength;
}

std::string_view VModel::GetNextMotionName(std::string_view name) const
{
    const VMotion* const motion = FindMotion(name);
    // A motion of no length that names itself as next counts as having none.
    if (!motion || (motion->start == motion->end && motion->next == motion->name))
        return {};
    return motion->next;
}

// The poses form a ring that all models share. A returned reference holds its pose until the
// eighth later call clears and reuses the slot, so callers that keep a pose longer must copy it.
VPose& VModel::TakeTempPose()
{
    static std::array<VPose, kTempPoseCount> poses;
    static size_t last = 0;

    last = (last + 1) % poses.size();
    poses[last].Clear();
    return poses[last];
}

float VModel::GetPoseKeyScalar(std::string_view name, const VPose& pose)
{
    const VPoseKey* const key = name.empty() ? nullptr : pose.Find(VPoseName(name));
    return key && (key->flags & kPoseScalar) ? key->scalar : 0.0f;
}

VPose& VModel::EvaluateMotion(std::string_view name, float time, uint32_t flags, std::string_view target) const
{
    if (name.empty())
        return EvaluateTimeline(time, flags, target);
    const VMotion* const motion = FindMotion(name);
    if (!motion)
        return TakeTempPose();

    if (target.empty())
        target = motion->targetFrame;
    // From here on the time is a place on the timeline, no longer one within the motion.
    time += motion->start;
    if (time <= motion->end || motion->type == VMotionType::RunsOn)
        return EvaluateTimeline(time, flags, target);

    // Past its end the motion holds its last pose and turns into the first of the next. A motion
    // from 2 to 3 with a blend end of 4, asked for time 1.5, lands on 3.5 and blends by half. The
    // two poses lie in different slots of the ring, so the second does not overwrite the first.
    VPose& last = EvaluateTimeline(motion->end, flags, target);
    const VMotion* const next = FindMotion(motion->next);
    if (!next)
        return last;
    const VPose& first = EvaluateTimeline(next->start, flags, target.empty() ? next->targetFrame : target);
    return VBlendPoses(last, first, BlendShare(*motion, time));
}

VPose& VModel::EvaluateTimeline(float time, uint32_t flags, std::string_view target) const
{
    VPose& pose = TakeTempPose();
    if (!m_root)
        return pose;

    time = std::min(time, m_timelineLength);
    const VAnimSet* const set = AnimSetAt(time);
    // A set's keys count from its own start: with a set that starts at 10, time 12.5 samples its
    // frames at 2.5.
    const float keyTime = set ? time - set->start : time;
    if (target.empty())
        SampleChain(set ? set->root.get() : m_root.get(), keyTime, pose);
    else
        SampleTarget(set ? set->root->FindByName(target) : FindFrame(target), keyTime, pose, flags);

    // Only the root's position returns to rest, so the model moves on the spot while the other
    // parts of the key stay. Without the flag, or without a root key in the pose, nothing changes.
    if (VPoseKey* rootKey = flags & MotionFlag::kInPlace ? pose.Find(m_root->PoseName()) : nullptr)
        rootKey->position = m_root->GetRestLocal().translation;
    return pose;
}

const VAnimSet* VModel::AnimSetAt(float time) const
{
    for (const VAnimSet& set : m_animSets)
        if (set.start <= time && time <= set.end)
            return &set;
    return nullptr;
}

Vec3 VModel::GetRootPosition(float time) const
{
    if (!m_root)
        return {};
    const VAnimSet* const set = AnimSetAt(time);
    if (!set)
        return m_root->SamplePosition(time);
    // A set whose root has another pose name does not move this model's root, so the position is
    // zero.
    if (set->root->PoseName() != m_root->PoseName())
        return {};
    return set->root->SamplePosition(time - set->start) + Vec3{0, set->heightOffset, 0};
}

Vec3 VModel::GetMotionRootPosition(std::string_view name, float time) const
{
    const VMotion* const motion = FindMotion(name);
    return motion ? GetRootPosition(motion->start + time) : Vec3();
}

Vec3 VModel::GetRootDisplacement(std::string_view name, float from, float to) const
{
    if (name.empty())
        return GetRootPosition(to) - GetRootPosition(from);
    const VMotion* const motion = FindMotion(name);
    if (!motion)
        return {};

    // The root stands still while a motion turns into the next.
    const float length = motion->end - motion->start;
    // For a motion of length 2, the span 1.5 to 2.5 shrinks to 1.5 to 2, and 2.2 to 2.5 shrinks to
    // nothing.
    if (to > length && motion->type == VMotionType::BlendsIntoNext) {
        to = length;
        from = std::min(from, length);
    }
    return GetRootPosition(motion->start + to) - GetRootPosition(motion->start + from);
}

std::span<const VMotionNote> VModel::Notes() const
{
    return m_shared->notes;
}

// Both bounds are included: notes at 3, 8 and 12 with the range 5 to 10 give only the one at 8.
// The result is one unbroken stretch, which relies on the notes being in ascending order of first
// frame.
std::span<const VMotionNote> VModel::FindKeyRange(int firstFrame, int lastFrame) const
{
    const std::span<const VMotionNote> notes = Notes();
    const auto first = std::find_if(notes.begin(), notes.end(),
                                    [&](const VMotionNote& note) { return note.firstFrame >= firstFrame; });
    return {first,
            std::find_if(first, notes.end(), [&](const VMotionNote& note) { return note.firstFrame > lastFrame; })};
}

void VModel::RemoveAnimSet(std::string_view name)
{
    const auto removed =
        std::find_if(m_animSets.begin(), m_animSets.end(), [&](const VAnimSet& set) { return set.name == name; });
    if (removed == m_animSets.end())
        return;

    // The timeline is cut back to the removed set's start and then grows with each later set as it
    // moves up. With sets at 10 to 15 and 15 to 18, removing the first, of length 5, puts the
    // second at 10 to 13 and the length at 13.
    m_timelineLength = removed->start;
    for (VAnimSet& later : std::span(removed + 1, m_animSets.end())) {
        later.start -= removed->length;
        later.end -= removed->length;
        for (VMotion& motion : later.motions)
            motion.Shift(-removed->length);
        m_timelineLength = std::max(m_timelineLength, later.end);
    }
    // The erase comes last, since the loop still reads the removed set's length.
    m_animSets.erase(removed);
}

void VModel::ClearAnimSets()
{
    // The timeline falls back to the earliest start among the sets; without sets it stays as it
    // is.
    for (const VAnimSet& set : m_animSets)
        m_timelineLength = std::min(m_timelineLength, set.start);
    m_animSets.clear();
}
