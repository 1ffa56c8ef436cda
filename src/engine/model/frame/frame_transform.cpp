/*
 * Turns local matrices into world and view matrices, and derives visibility, bounds and boxes from
 * them. Matrices multiply from child to parent, as in local * parent, so a parent's `world` has to
 * be ready before its children's. UpdateTransforms covers a frame, its following siblings and
 * everything below them, whereas ComputeMatrix covers one frame and its descendants. The box and
 * triangle methods read `world` as it was last computed, so they depend on an earlier update.
 */
#include "engine/model/frame/frame.h"

#include "engine/core/render/render_view.h"

#include <cmath>

void VFrame::SetLocalMatrix(const Matrix43& matrix)
{
    m_restLocal = local = world = matrix;
    m_restRotation = VQuaternion::FromMatrix(matrix);
    m_restRotation.Normalize();
    // The z axis stands for all three axes: a matrix scaled evenly by 2 gives 2. UpdateTransforms
    // multiplies these factors down the tree to size the bounding spheres.
    m_scale = matrix.zAxis.Length();
}

void VFrame::ComputeRestWorld()
{
    // Each frame climbs its own chain of parents through m_restLocal instead of reading a parent's
    // m_restWorld, so the result doesn't depend on the order of the visits.
    ForEach([](VFrame& frame) {
        frame.m_restWorld = frame.m_restLocal;
        for (const VFrame* above = frame.m_parent; above; above = above->m_parent)
            frame.m_restWorld *= above->m_restLocal;
    });
}

void VFrame::SetExtraRotation(float angle, VOrientation::About axis, bool reset)
{
    if (reset)
        extraRotation = Matrix43::Identity();
    VOrientation::Rotate(extraRotation, angle, axis);
    // The flag is cleared only by a reset with an angle near zero. Without a reset, a zero angle
    // keeps the rotation gathered so far, so the flag has to stay set.
    SetFlag(FrameFlag::kExtraRotation, !(reset && IsNearZero(angle)));
}

void VFrame::SetPivot(const Vec3& offset, bool recursive)
{
    const auto set = [&](VFrame& frame) {
        frame.pivot = offset;
        frame.SetFlag(FrameFlag::kPivot, true);
    };
    ForEach(set, recursive);
}

Matrix43 VFrame::AdjustedLocal() const
{
    // With the extra rotation on the left, it acts in the frame's own space before `local` places
    // the frame. The pivot is then subtracted from the finished translation, so it is measured
    // along the parent's axes.
    Matrix43 adjusted = HasFlag(FrameFlag::kExtraRotation) ? extraRotation * local : local;
    if (HasFlag(FrameFlag::kPivot))
        adjusted.translation -= pivot;
    return adjusted;
}

void VFrame::UpdateTransforms(const Matrix43& parentMatrix, const VRenderView* view, float scale, uint32_t mode)
{
    for (VFrame* frame = this; frame; frame = frame->NextSibling()) {
        // With kKeepWorld the matrices stay as they are, yet visibility and the children are still
        // processed. The mode is passed down, so the descendants keep theirs too.
        if (!(mode & UpdateMode::kKeepWorld))
            frame->world = frame->AdjustedLocal() * parentMatrix;
        const float ownScale = scale * frame->m_scale;
        if (view)
            frame->UpdateVisibility(*view, ownScale, mode);
        if (frame->m_firstChild)
            frame->m_firstChild->UpdateTransforms(frame->world, view, ownScale, mode);
    }
}

void VFrame::UpdateVisibility(const VRenderView& view, float scale, uint32_t mode)
{
    const BoundingSphere sphere = {world.TransformPoint(boundCentre), scale * boundRadius};
    const bool forced = mode & UpdateMode::kWhollyInView;
    // The sphere says nothing about vertices that other frames move.
    const bool skinned = HasFlag(FrameFlag::kSkinned);

    // A frame with a radius near zero counts as in view without a test, so one that never got
    // bounds isn't culled.
    const bool inView = forced || skinned || IsNearZero(sphere.radius) || view.IsSphereVisible(sphere);
    SetFlag(FrameFlag::kInView, inView);
    // Forcing a frame into view also spares it the clipping. Otherwise only an unskinned frame
    // whose sphere is wholly inside goes without.
    SetFlag(FrameFlag::kNeedsClipping, !forced && (skinned || !inView || !view.IsSphereWhollyInside(sphere)));
    worldView = world * view.WorkingTransform();
}

void VFrame::ComputeMatrix(const Matrix43& incoming, const VRenderView* view)
{
    // `incoming` already contains this frame's local matrix, as the recursion below passes
    // child->local * world. `local` is therefore used here only to place the pivot.
    world = HasFlag(FrameFlag::kExtraRotation) ? extraRotation * incoming : incoming;
    if (HasFlag(FrameFlag::kPivot))
        world.translation -= local.TransformPoint(pivot);
    if (view)
        worldView = world * view->WorkingTransform();
    for (VFrame* child = FirstChild(); child; child = child->NextSibling())
        child->ComputeMatrix(child->local * world, view);
}

void VFrame::ScaleTree(float factor)
{
    // Copies of the model share the arrays, and keep their own size.
    const auto scaled = [factor](auto& shared, auto&& scale) {
        shared = shared.Unshared();
        for (auto& item : shared)
            scale(item);
    };
    const auto scalePoint = [factor](Vec3& point) { point *= factor; };

    ForEach([&](VFrame& frame) {
        // Only translations are scaled. The axes stay as they are, so scaling the points of the
        // meshes as well doesn't apply the factor twice.
        for (Matrix43* matrix : {&frame.local, &frame.m_restLocal, &frame.m_restWorld, &frame.world})
            matrix->translation *= factor;
        scaled(frame.posKeys, [factor](VPosKey& key) { key.value *= factor; });
        for (const auto& mesh : frame.meshes) {
            scaled(mesh->positions, scalePoint);
            scaled(mesh->influencePositions, scalePoint);
            mesh->centre *= factor;
        }
        // A negative factor swaps the corners: 1 and 3 times -2 become -2 and -6. Starting from
        // one corner and including the other puts minimum and maximum right again.
        const Vec3 corner = frame.m_bounds.min * factor;
        const Vec3 across = frame.m_bounds.max * factor;
        frame.m_bounds = {corner, corner};
        frame.m_bounds.Include(across);
        frame.boundCentre *= factor;
        frame.boundRadius *= std::abs(factor);
    });
}

void VFrame::NormalsToFrameSpace(const Matrix43& parentMatrix)
{
    for (VFrame* frame = this; frame; frame = frame->NextSibling()) {
        // The normals are expected in the space that parentMatrix leads to. Each call turns them
        // again, so a second call on the same meshes would spoil them.
        const Matrix43 toModel = frame->local * parentMatrix;
        const Matrix43 toFrame = toModel.Inverse();
        for (const auto& mesh : frame->meshes)
            for (Vec3& normal : mesh->normals)
                normal = toFrame.TransformVector(normal);
        if (frame->m_firstChild)
            frame->m_firstChild->NormalsToFrameSpace(toModel);
    }
}

void VFrame::SetBounds(const BoundingBox& box, bool merge)
{
    if (merge)
        m_bounds.Include(box);
    else
        m_bounds = box;
    boundCentre = m_bounds.Center();
    // Half the diagonal, rounded up: a box of 3 by 4 by 0 has a diagonal of 5 and gets a radius of
    // 3.
    boundRadius = std::ceil((m_bounds.max - m_bounds.min).Length() * 0.5f);
}

void VFrame::ComputeLocalBox(BoundingBox& box, const VFrame& start) const
{
    const Matrix43 toLocal = world.Inverse();
    start.ForEach([&](const VFrame& frame) {
        for (const auto& mesh : frame.meshes) {
            for (const uint16_t vertex : mesh->indices) {
                // Vertices in this frame's own meshes all count. From other frames' meshes, only
                // those bound to this frame do.
                const VFrame* bone = vertex < mesh->boundCount ? mesh->boundFrames[vertex] : nullptr;
                if (&frame != this && bone != this)
                    continue;
                const Vec3& stored = mesh->positions[vertex];
                // A bound vertex is stored in its bone's space and travels through the world into
                // this frame's. An unbound one that gets here belongs to this frame's own mesh and
                // is local already.
                box.Include(bone ? toLocal.TransformPoint(bone->world.TransformPoint(stored)) : stored);
            }
        }
    });
}

void VFrame::ExpandBounds(BoundingBox& box, const Matrix43* matrix) const
{
    ForEach([&](const VFrame& frame) {
        for (const auto& mesh : frame.meshes) {
            for (size_t i = 0; i < mesh->VertexCount(); ++i) {
                const Vec3 point = mesh->FrameOf(i, frame).world.TransformPoint(mesh->positions[i]);
                box.Include(matrix ? matrix->TransformPoint(point) : point);
            }
        }
    });
}

void VFrame::SendTriangles(const std::function<void(std::span<const Vec3>)>& receiver) const
{
    std::vector<Vec3> corners;
    for (const auto& mesh : meshes)
        for (const uint16_t vertex : mesh->indices)
            corners.push_back(mesh->FrameOf(vertex, *this).world.TransformPoint(mesh->positions[vertex]));
    // The receiver is called once, with three world-space corners for each triangle, and gets an
    // empty span if there are no meshes.
    receiver(corners);
}
