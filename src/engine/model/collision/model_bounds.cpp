// A model's bounds, its bounding sphere and its named boxes.
#include "engine/model/model.h"

#include "engine/model/draw/debug_shapes.h"

namespace {

// The boxes that the bounding sphere may follow.
constexpr std::string_view kBoundBox = "bound";
// Second choice after kBoundBox, and the name under which EnsureCenterBox adds a box of its own.
constexpr std::string_view kCenterBox = "center";

constexpr float kLeastThickness = 0.001f;
/// Measured along normals that are as long as their faces are large.
constexpr float kInsideTolerance = 0.05f;

// The radius is half the diagonal, so the corners lie on the sphere: a box from (0, 0, 0) to (2,
// 4, 4) gives centre (1, 2, 2) and radius 3. Only the distance between two opposite corners
// counts, so min may exceed max on an axis.
BoundingSphere SphereAround(const BoundingBox& box)
{
    return {box.Center(), (box.Center() - box.min).Length()};
}

} // namespace

void VModel::TakeBounds(const BoundingBox& bounds)
{
    m_bounds = bounds;
    m_sphere = SphereAround(bounds);
}

void VModel::ComputeBounds(bool update)
{
    // Without an update, the frames are measured as they stand.
    if (update)
        UpdateTransforms(nullptr);
    BoundingBox box = kEmptyBox;
    if (m_root)
        m_root->ExpandBounds(box);
    TakeBounds(box);
}

void VModel::SetBounds(const BoundingBox* bounds, uint32_t motionFlags)
{
    // Measuring poses this model's own frames, and they stay in the last pose measured.
    TakeBounds(bounds ? *bounds : MeasureMotions(*this, motionFlags, {}));
}

void VModel::ComputeBoundsOverMotions(bool reset, const VModel* source, uint32_t motionFlags,
                                      std::string_view motionName, BoundingBox* out)
{
    if (reset)
        m_bounds = {};
    BoundingBox box = MeasureMotions(source ? *source : *this, motionFlags, motionName);
    // With `out`, the result goes to the caller alone. Otherwise it joins the bounds held so far,
    // so calls without `reset` add up over several motions.
    if (out) {
        *out = box;
        return;
    }
    box.Include(m_bounds);
    TakeBounds(box);
}

// The motions come from `source`, but the frames that are posed and measured are this model's.
// Only the start and end pose of a motion count. If there is no root, or no motion has the given
// name, kEmptyBox comes back.
BoundingBox VModel::MeasureMotions(const VModel& source, uint32_t motionFlags, std::string_view motionName)
{
    BoundingBox box = kEmptyBox;
    if (!m_root)
        return box;

    const auto includePoseAt = [&](float time) {
        // The identity as world matrix keeps the box free of the place where the model stands.
        SetWorldMatrix(&source.EvaluateMotion({}, time, motionFlags), Matrix43::Identity());
        UpdateTransforms(nullptr);
        m_root->ExpandBounds(box);
    };
    for (const VMotion& motion : source.Motions()) {
        if (motionName.empty() || motion.name == motionName) {
            includePoseAt(motion.start);
            includePoseAt(motion.end);
        }
    }
    // An empty name stands for all motions, and then the pose at time 0 counts too, even if there
    // are no motions.
    if (motionName.empty())
        includePoseAt(0.0f);
    return box;
}

void VModel::UpdateSphereFromCollision()
{
    const VCollisionItem* const item = SelectedCollisionItem();
    if (!item || !item->frame)
        return;
    const Matrix43& world = item->frame->world;
    // Two opposite corners are enough, because a rotation keeps the box's diagonals equally long
    // and SphereAround accepts them in any order. m_bounds stays as it is.
    m_sphere = SphereAround({world.TransformPoint(item->box.bounds.min), world.TransformPoint(item->box.bounds.max)});
}

const VCollisionItem* VModel::FindCollisionItem(std::string_view name) const
{
    return FindLastNamed(m_collisionItems, name);
}

// The callers read the frame's world matrix, so an item without a frame counts as missing.
const VCollisionItem* VModel::FindPlacedItem(std::string_view name) const
{
    const VCollisionItem* const item = FindCollisionItem(name);
    return item && item->frame ? item : nullptr;
}

const VCollisionItem* VModel::SelectedCollisionItem() const
{
    // The selection is an index, since a pointer would dangle once AddCollisionBox makes the array
    // move.
    return m_selectedItem ? &m_collisionItems[*m_selectedItem] : nullptr;
}

void VModel::SelectCollisionItem()
{
    const VCollisionItem* item = FindCollisionItem(kBoundBox);
    if (!item)
        item = FindCollisionItem(kCenterBox);
    // If neither name is found, the earlier selection stays.
    if (item)
        m_selectedItem = static_cast<size_t>(item - m_collisionItems.data());
}

// The sphere is taken from the box as given, before any thickening. The returned reference holds
// only until the next box is added.
VCollisionItem& VModel::AddCollisionBox(std::string_view name, const BoundingBox& box, std::string_view frameName)
{
    const BoundingSphere sphere = SphereAround(box);
    VCollisionItem item = {std::string(name), FindFrame(frameName), {box, sphere.center, sphere.radius, {}}};
    // A box that is flat on an axis gets some depth there: min 2 and max 2 become 2 and 2.001.
    for (int axis = 0; axis < 3; ++axis)
        if (box.max[axis] - box.min[axis] < kLeastThickness)
            item.box.bounds.max[axis] += kLeastThickness;
    return m_collisionItems.emplace_back(std::move(item));
}

void VModel::EnsureCenterBox()
{
    if (!m_root || FindCollisionItem(kCenterBox))
        return;
    AddCollisionBox(kCenterBox, m_bounds, m_root->Name());
    // The selection moves to the new box, which is the last item, only if the selected one had a
    // frame.
    if (const VCollisionItem* selected = SelectedCollisionItem(); selected && selected->frame)
        m_selectedItem = m_collisionItems.size() - 1;
}

std::optional<BoxSlabs> VModel::GetCollisionPlanes(std::string_view name) const
{
    const VCollisionItem* const item = FindPlacedItem(name);
    if (!item)
        return std::nullopt;
    return VBoxPlanes(item->box.bounds, item->frame->world);
}

std::optional<BoundingBox> VModel::GetCollisionWorldBox(std::string_view name) const
{
    const VCollisionItem* const item = FindPlacedItem(name);
    if (!item)
        return std::nullopt;
    // Any corner can be the outermost one after a rotation, so all are included. A square of side
    // 1 turned by 45 degrees spans about 1.41.
    const BoxCorners corners = CornersOf(item->box.bounds, item->frame->world);
    BoundingBox box = {corners.front(), corners.front()};
    for (const Vec3& corner : corners)
        box.Include(corner);
    return box;
}

bool VModel::IsInsideCollisionBox(std::string_view name, const Vec3& point) const
{
    const std::optional<BoxSlabs> slabs = GetCollisionPlanes(name);
    return slabs && VBoxPlanesDistance(point, *slabs) <= kInsideTolerance;
}

void VModel::DrawCollisionBox(std::string_view name, VRenderView& view, uint32_t colour, float inflate) const
{
    if (const VCollisionItem* item = FindPlacedItem(name))
        DrawBoxWithNormals(view, item->box.bounds, item->frame->world, colour, inflate);
}
