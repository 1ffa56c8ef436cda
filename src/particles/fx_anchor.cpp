/*
 * Reads the bones and points that an anchor follows and reduces them to one position and one
 * rotation. The slots hold weak references, which are locked for each read, so an anchor does not
 * keep its targets alive.
 */
#include "particles/fx_anchor.h"

#include "engine/model/frame/frame.h"

namespace {

Matrix43 RotationOf(const Matrix43& matrix)
{
    Matrix43 rotation;
    // A matrix whose x axis has collapsed has no usable direction, so the rotation keeps its
    // default.
    if (!matrix.xAxis.IsNearZero())
        VOrientation::CopyTo(matrix, rotation);
    return rotation;
}

} // namespace

FxAnchor::Slot FxAnchor::Slot::OnFrame(const VFrame& frame, const Vec3& offset)
{
    return {.bone = frame.WatchWorld(), .offset = offset};
}

FxAnchor FxAnchor::OnFrame(const VFrame& frame, const Vec3& offset, Vec2 screenPoint)
{
    return {{Slot::OnFrame(frame, offset)}, screenPoint};
}

bool FxAnchor::HasScreenPoint() const
{
    // Nearer to the screen's corner than to "none".
    return screenPoint.x > kNoScreenPoint.x / 2 && screenPoint.y > kNoScreenPoint.y / 2;
}

std::optional<Vec3> FxAnchor::GetPosition() const
{
    Vec3 sum;
    float count = 0;
    for (const Slot& slot : slots) {
        const auto bone = slot.bone.lock();
        const auto point = slot.point.lock();
        if (!bone && !point)
            break;
        // A live point replaces the slot's offset, and a bone then transforms whichever was
        // chosen.
        const Vec3& offset = point ? *point : slot.offset;
        sum += bone ? bone->TransformPoint(offset) : offset;
        ++count;
    }
    return count > 0 ? std::optional(sum * (1 / count)) : std::nullopt;
}

Matrix43 FxAnchor::GetRotation() const
{
    Matrix43 product;
    for (const Slot& slot : slots) {
        const auto bone = slot.bone.lock();
        // A slot with only a point ends the rotation chain, though GetPosition still counts it and
        // goes on.
        if (!bone)
            break;
        product *= RotationOf(*bone);
    }
    return RotationOf(product);
}
