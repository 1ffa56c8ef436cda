/*
 * Finds frames by name, index or name part, and gathers totals, names and matrices. The methods
 * pass a lambda to Find or ForEach, which do the walking, so a change in how those visit frames
 * reaches all of them. The lambdas that collect results write to locals of the calling method or
 * to the caller's spans.
 */
#include "engine/model/frame/frame.h"

#include "base/text.h"

#include <algorithm>

VFrame* VFrame::FindByName(std::string_view name, uint32_t hash)
{
    // A hash of 0 stands for "not given". The names are compared only when the hashes agree, which
    // spares most string comparisons.
    if (hash == 0)
        hash = HashName(name);
    return Find([&](const VFrame& frame) { return frame.m_nameHash == hash && frame.m_name == name; });
}

VFrame* VFrame::FindByIndex(int wanted)
{
    return Find([&](const VFrame& frame) { return frame.index == wanted; });
}

VFrame* VFrame::FindByNamePart(std::string_view text)
{
    return Find([&](const VFrame& frame) { return Contains(frame.m_name, text); });
}

VFrame* VFrame::FindUnlistedLeaf(std::span<const std::string_view> names)
{
    return Find([&](const VFrame& frame) {
        return !frame.m_firstChild && !Contains(frame.m_name, "Bip") && !Contains(frame.m_name, "Jaw") &&
               std::find(names.begin(), names.end(), frame.m_name) == names.end();
    });
}

bool VFrame::UsesFrame(const VFrame& bone) const
{
    const auto isAmong = [&](const std::vector<VFrame*>& frames) {
        return std::find(frames.begin(), frames.end(), &bone) != frames.end();
    };
    // Once `used` is true, the short circuit skips the remaining searches, though the walk itself
    // goes on.
    bool used = false;
    ForEach([&](const VFrame& frame) {
        for (const auto& mesh : frame.meshes)
            used = used || isAmong(mesh->boundFrames) || isAmong(mesh->influenceFrames);
    });
    return used;
}

size_t VFrame::CountFrames() const
{
    return CountGeometry().frames;
}

VGeometryTotals VFrame::CountGeometry() const
{
    VGeometryTotals totals;
    ForEach([&](const VFrame& frame) {
        ++totals.frames;
        for (const auto& mesh : frame.meshes) {
            totals.vertices += mesh->VertexCount();
            totals.triangles += mesh->indices.size() / 3;
        }
    });
    return totals;
}

std::vector<VFrameNames> VFrame::ListNames() const
{
    std::vector<VFrameNames> names;
    ForEach([&](const VFrame& frame) {
        // A frame without a parent is listed with an empty parent name.
        names.push_back({frame.m_parent ? frame.m_parent->m_name : std::string(), frame.m_name});
    });
    return names;
}

void VFrame::CollectMatrices(std::span<const Matrix43*> worlds, std::span<const Matrix43*> restWorlds) const
{
    ForEach([&](const VFrame& frame) {
        // A negative index turns into a huge slot here, so the range check rejects it as well.
        const auto slot = static_cast<size_t>(frame.index);
        if (frame.HasFlag(FrameFlag::kPart) || slot >= std::min(worlds.size(), restWorlds.size()))
            return;
        // The spans receive pointers into the frames, not copies, so they follow later updates and
        // must not outlive the frames. Slots that no frame claims keep their old contents.
        worlds[slot] = &frame.world;
        restWorlds[slot] = &frame.m_restWorld;
    });
}

void VFrame::SetUserValue(int value)
{
    ForEach([&](VFrame& frame) { frame.userValue = value; });
}
