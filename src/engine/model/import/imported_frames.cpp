// An imported model's frames and boxes. These search the tree by exact name, not through the model's frame cache.
#include "engine/model/import/imported_model.h"

#include "engine/core/resources/resource_manager.h"

#include <cmath>

namespace {

/// Frame names in a list are read from fields of 32 bytes.
constexpr size_t kListedNameLength = 31;
/// Keeps a box that is flat on an axis from being empty.
constexpr float kFlatBoxDepth = 0.00001f;

} // namespace

VFrame* VImportedModel::FindFrame(std::string_view name) const
{
    return RootFrame() ? RootFrame()->FindByName(name) : nullptr;
}

Vec3 VImportedModel::GetFramePosition(std::string_view name) const
{
    // An empty or unknown name falls back to the root frame, and a model without frames gives the
    // zero vector. The position is the rest translation relative to the frame's parent, not to the
    // model.
    const VFrame* frame = name.empty() ? nullptr : FindFrame(name);
    if (!frame)
        frame = RootFrame();
    return frame ? frame->GetRestLocal().translation : Vec3();
}

std::string_view VImportedModel::GetRootName() const
{
    return RootFrame() ? std::string_view(RootFrame()->Name()) : std::string_view();
}

std::string_view VImportedModel::GetRootShortName() const
{
    return RootFrame() ? RootFrame()->ShortName() : std::string_view();
}

float VImportedModel::CountGeometry(VGeometryTotals& totals) const
{
    if (RootFrame()) {
        const VGeometryTotals counted = RootFrame()->CountGeometry();
        // Adds to what the caller passes in, so one total can run over several models; it must
        // start cleared.
        totals.frames += counted.frames;
        totals.vertices += counted.vertices;
        totals.triangles += counted.triangles;
    }
    return TimelineLength();
}

void VImportedModel::ExpandBounds(BoundingBox& box, const Matrix43* matrix) const
{
    if (RootFrame())
        RootFrame()->ExpandBounds(box, matrix);
}

int VImportedModel::Scale(float factor)
{
    if (RootFrame())
        RootFrame()->ScaleTree(factor);
    // The export vertices are copies apart from the meshes, so they need the same scaling or a
    // stored model would differ in size from the one shown.
    for (VExportVertex& vertex : m_vertices)
        vertex.position *= factor;
    return static_cast<int>(m_vertices.size());
}

void VImportedModel::ReduceKeys()
{
    if (RootFrame())
        RootFrame()->ReduceKeys(true);
}

void VImportedModel::MakeTransitionKeys(const VImportedModel& other)
{
    // The length is taken over even when this model has no frames.
    SetTimelineLength(other.TimelineLength());
    VFrame* root = RootFrame();
    if (!root)
        return;
    root->UpdateTransforms(Matrix43::Identity(), nullptr, 1.0f, 0);
    root->ForEachDepthFirst([&](VFrame& frame) {
        // Frames without a namesake in the other model keep the tracks they have.
        if (const VFrame* namesake = other.FindFrame(frame.Name()))
            frame.MakeTransitionKeys(*namesake, other.TimelineLength());
    });
}

VPose& VImportedModel::SampleFrames(float time, std::span<const std::string_view> names) const
{
    // A timeline without length has only its start to show.
    const float length = TimelineLength();
    float at = 0.0f;
    // Below the length the time wraps, which matters for negative times: -0.5 on a timeline of 2
    // gives -0.5 + 2 = 1.5. From the length on, it stays at the end.
    if (length > 0.0f)
        at = time < length ? time - std::floor(time / length) * length : length;

    VPose& pose = TakeTempPose();
    for (const std::string_view name : names) {
        // A longer name is cut to 31 characters first, so it matches only a frame that bears
        // exactly the cut name. Names without a frame are skipped.
        const VFrame* frame = FindFrame(name.substr(0, kListedNameLength));
        if (!frame)
            continue;
        // Settled before the loop, which moves the pointer on. A frame below the top level is
        // sampled alone, without its siblings.
        const bool topLevel = !frame->Parent();
        for (; frame; frame = topLevel ? frame->NextSibling() : nullptr)
            frame->SampleMotion(at, pose, SampleMode::kDescendants);
    }
    return pose;
}

void VImportedModel::EnableHighlight(std::string_view path)
{
    // The texture is loaded and the mode stored even when there are no frames to apply them to.
    const int texture = Owner()->LoadTexture(path);
    StoreRenderMode(VRenderMode::Highlighted);
    if (RootFrame())
        RootFrame()->EnableHighlight(texture);
}

int VImportedModel::AddFrameCollisionBox(std::string_view name)
{
    const VFrame* frame = FindFrame(name);
    if (!frame)
        return 0;
    BoundingBox box = kEmptyBox;
    // The root can be dereferenced because a frame was found in its tree.
    frame->ComputeLocalBox(box, *RootFrame());
    // Still inside out, so no vertex moves with the frame. One axis is enough to tell, as a vertex
    // sets all three.
    if (box.min.x > box.max.x)
        return 1;
    for (int axis = 0; axis < 3; ++axis)
        if (box.min[axis] == box.max[axis])
            box.max[axis] = box.min[axis] + kFlatBoxDepth;
    AddCollisionBox(name, box, name);
    return 1;
}

float VImportedModel::SweepCollisionBox(std::string_view name, const Vec3& origin, const Vec3& direction,
                                        Plane* touched) const
{
    const std::optional<BoxSlabs> slabs = GetCollisionPlanes(name);
    // The last argument is the radius of the sphere, so 0 sweeps a point.
    return slabs ? VSweepSphereBoxPlanes(origin, direction, *slabs, touched, 0.0f) : kNoTouch;
}

std::optional<std::string> VImportedModel::FindFirstCollisionHit(const Vec3& origin, const Vec3& direction,
                                                                 float length) const
{
    float best = kNoTouch;
    std::optional<std::string> hit;
    for (const VCollisionItem& item : CollisionItems()) {
        Plane touched;
        // The direction is stretched to the whole segment, so the share is a fraction of it: with
        // a length of 10, a share of 0.3 is a touch at 3.
        const float share = SweepCollisionBox(item.name, origin, direction * length, &touched);
        // The strict comparison leaves out boxes that are not touched, and of two equally near
        // ones keeps the first in the list.
        if (share < best) {
            best = share;
            hit = item.name;
        }
    }
    return hit;
}
