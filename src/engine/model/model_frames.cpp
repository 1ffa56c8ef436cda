// A model's frames by name, and the pruning of those that it does not need.
#include "engine/model/model.h"

#include "engine/model/soft/soft_body.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kEveryFrame = "Recursive";
constexpr char kKeepsTurning = '@';

constexpr Matrix43 kSwappedAxes = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {}};

} // namespace

// Only hits are cached. A failed name walks the tree again each time, so a frame that is added
// later can still be found. The cache holds bare pointers, so code that removes frames must call
// ForgetFrames.
VFrame* VModel::FindFrame(std::string_view name) const
{
    if (VFrame* const* known = FindValue(m_frameCache, name))
        return *known;
    VFrame* const frame = m_root && !name.empty() ? m_root->FindByName(name) : nullptr;
    if (frame)
        m_frameCache.emplace(name, frame);
    return frame;
}

VFrame* VModel::FindFrameInSkeleton(std::string_view text) const
{
    return m_root ? m_root->FindByNamePart(text) : nullptr;
}

std::string_view VModel::GetFullFrameName(std::string_view text) const
{
    const VFrame* const frame = FindFrameInSkeleton(text);
    return frame ? frame->Name() : std::string_view();
}

VFrame* VModel::GetFrameByIndex(int index) const
{
    return m_root ? m_root->FindByIndex(index) : nullptr;
}

std::vector<VFrameNames> VModel::ListFrameNames() const
{
    return m_root ? m_root->ListNames() : std::vector<VFrameNames>();
}

// An unknown name falls back to the root, unlike GetFrameAlpha, where only an empty name means the
// root and an unknown one gives 0.
Vec3 VModel::GetFramePosition(std::string_view name) const
{
    const VFrame* frame = FindFrame(name);
    if (!frame)
        frame = m_root.get();
    return frame ? frame->GetRestLocal().translation : Vec3();
}

uint8_t VModel::GetFrameAlpha(std::string_view name) const
{
    const VFrame* const frame = name.empty() ? m_root.get() : FindFrame(name);
    return frame ? frame->alpha : 0;
}

Matrix43 VModel::GetRootLocalMatrix() const
{
    return m_root ? m_root->local : Matrix43::Identity();
}

Matrix43 VModel::GetFrameMatrixSwapped(std::string_view name) const
{
    const VFrame* const frame = FindFrame(name);
    // The swap is a quarter turn about x: the y axis becomes z and the z axis becomes minus y. An
    // unknown name uses the model's own world matrix.
    return kSwappedAxes * (frame ? frame->world : m_world);
}

void VModel::SendFrameTriangles(std::string_view name, const std::function<void(std::span<const Vec3>)>& receiver) const
{
    if (const VFrame* frame = FindFrame(name))
        frame->SendTriangles(receiver);
}

// An empty name or the keyword selects the root and everything below it; other names select one
// frame alone. The case flag affects only the keyword: for ShowFrame and HideFrame, "recursive" in
// lower case is looked up as a frame name. The frame is null when nothing matches, and callers
// test for that.
VModel::FrameSelection VModel::SelectFrames(std::string_view name, bool ignoreCase) const
{
    if (name.empty() || (ignoreCase ? EqualsNoCase(name, kEveryFrame) : name == kEveryFrame))
        return {m_root.get(), true};
    return {FindFrame(name), false};
}

void VModel::ShowFrame(std::string_view name)
{
    if (const auto [frame, recursive] = SelectFrames(name, false); frame)
        frame->Show(recursive);
}

void VModel::HideFrame(std::string_view name)
{
    if (const auto [frame, recursive] = SelectFrames(name, false); frame)
        frame->Hide(recursive);
}

void VModel::SetFrameUnlit(std::string_view name, bool on)
{
    if (const auto [frame, recursive] = SelectFrames(name, true); frame)
        frame->SetUnlit(on, recursive);
}

void VModel::SetFrameColour(std::string_view name, uint32_t rgb)
{
    if (const auto [frame, recursive] = SelectFrames(name, true); frame)
        frame->SetColour(rgb, recursive);
}

void VModel::SetFrameAlpha(std::string_view name, uint8_t alpha)
{
    if (const auto [frame, recursive] = SelectFrames(name, true); frame)
        frame->SetAlpha(alpha, recursive);
}

void VModel::SetFramePivot(std::string_view name, const Vec3& offset)
{
    if (const auto [frame, recursive] = SelectFrames(name, true); frame)
        frame->SetPivot(offset, recursive);
}

void VModel::ToggleFrameUnlit(std::string_view name)
{
    if (VFrame* frame = FindFrame(name))
        frame->SetUnlit(!frame->HasFlag(FrameFlag::kUnlit), false);
}

// A leading '@' is a switch and not part of the name: "@Head" turns the frame "Head" and passes
// false as the last argument, where plain "Head" passes true.
void VModel::SetFrameFacing(std::string_view name, float angle, VOrientation::About axis)
{
    const bool keepsTurning = name.starts_with(kKeepsTurning);
    if (VFrame* frame = FindFrame(name.substr(keepsTurning ? 1 : 0)))
        frame->SetExtraRotation(angle, axis, !keepsTurning);
}

// Top-level frames stay, since only children are ever removed. The removed frames are freed along
// the way, so the name cache and the soft list must be refreshed before anything looks a frame up
// again.
void VModel::PruneFrames()
{
    for (VFrame* frame = m_root.get(); frame; frame = frame->NextSibling())
        PruneDescendants(*frame);
    ForgetFrames();
    OnMeshesChanged();
}

void VModel::PruneDescendants(VFrame& parent)
{
    for (VFrame* next = parent.FirstChild(); next;) {
        // The next sibling is fetched before the child is handled, because removing the child
        // takes it out of the chain.
        VFrame& child = *std::exchange(next, next->NextSibling());
        // Working from the leaves up lets a whole branch collapse. With A over B over C, C merges
        // into B, which then has no children and can merge into A. One frame that must stay also
        // keeps all its ancestors.
        PruneDescendants(child);
        if (child.FirstChild() || !IsFrameRemovable(child))
            continue;

        // This owner keeps the child alive to the end of the pass, as the lines below still read
        // its bounds and meshes.
        const std::unique_ptr<VFrame> removed = parent.RemoveChild(child);
        const Vec3 centre = parent.world.TransformPoint(child.boundCentre);
        const Vec3 reach = {child.boundRadius, child.boundRadius, child.boundRadius};
        parent.MergeMeshes(child, *m_root);
        // The box encloses the child's sphere: on an axis where the centre is 5 and the radius 2,
        // it spans 3 to 7.
        parent.SetBounds({centre - reach, centre + reach}, true);
    }
}

// A frame must stay if something still depends on it: its own keys, a motion that names it as
// target, a collision item that points at it, a use that the root reports, or a soft body. The
// caller tests for children. Any new kind of reference to frames needs a test here too, or pruning
// leaves it dangling.
bool VModel::IsFrameRemovable(const VFrame& frame) const
{
    const auto drivesIt = [&](const VMotion& motion) { return motion.targetFrame == frame.Name(); };
    const auto ridesOnIt = [&](const VCollisionItem& item) { return item.frame == &frame; };
    return !frame.HasKeys() && std::none_of(m_shared->motions.begin(), m_shared->motions.end(), drivesIt) &&
           std::none_of(m_collisionItems.begin(), m_collisionItems.end(), ridesOnIt) && !m_root->UsesFrame(frame) &&
           !frame.HasFlag(FrameFlag::kSoftBody);
}

/// After frames have left the tree.
void VModel::AdoptFrames(std::unique_ptr<VFrame> root)
{
    // The old tree is destroyed by this assignment, so the cache and the soft list hold dead
    // pointers until the next line has run.
    m_root = std::move(root);
    ForgetFrames();
}

void VModel::ForgetFrames()
{
    m_frameCache.clear();
    // Soft frames that left the tree leave the list; only their addresses are compared.
    if (!m_softFrames.empty()) {
        // The survivors are gathered by walking the live tree, so no pointer from the old list is
        // followed. Without a root nothing survives and the list empties.
        std::vector<VFrame*> kept;
        if (m_root)
            m_root->ForEach([&](VFrame& frame) {
                if (std::find(m_softFrames.begin(), m_softFrames.end(), &frame) != m_softFrames.end())
                    kept.push_back(&frame);
            });
        std::erase_if(m_softFrames,
                      [&](VFrame* frame) { return std::find(kept.begin(), kept.end(), frame) == kept.end(); });
    }
    // Tables are rebuilt only if they were built before; a model that has none is not given any.
    if (!m_boneTables.worlds.empty())
        BuildBoneTables();
}

bool VModel::MakeSoftFrame(std::string_view name, int)
{
    VFrame* const frame = FindFrame(name);
    if (!frame)
        return false;
    // A second call for the same frame rebuilds its present body.
    if (!frame->softBody)
        frame->softBody = std::make_unique<VSoftBody>();
    frame->softBody->Build(*frame);
    // A frame listed twice would be stepped twice in each update.
    if (std::find(m_softFrames.begin(), m_softFrames.end(), frame) == m_softFrames.end())
        m_softFrames.push_back(frame);
    return true;
}

void VModel::UpdateSoftFrames(float dt, const Vec3& force)
{
    // Each listed frame has a body, because MakeSoftFrame creates it before it lists the frame.
    for (VFrame* frame : m_softFrames)
        frame->softBody->Step(dt, force);
}
