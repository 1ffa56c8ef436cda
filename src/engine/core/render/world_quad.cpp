/*
 * Turns a world position, a size and a pivot into the four corners of a quad facing the eye.
 * QuadAxes supplies the directions, QuadExtents the distances along them, and VWorldQuad projects
 * the resulting corners and draws them.
 */
#include "engine/core/render/world_quad.h"

#include "engine/core/draw2d/screen_quad.h"
#include "engine/core/render/render_view.h"

// `sight` runs from the eye to the quad and needs a horizontal part, from which `right` is made. A
// sight of (0, 0, 1) gives right (1, 0, 0) and up (0, 1, 0).
QuadAxes QuadAxes::Facing(const Vec3& sight, QuadFacing facing)
{
    const Vec3 right = Vec3{sight.z, 0, -sight.x}.Normalized();
    if (facing == QuadFacing::Upright)
        return {right, {0, 1, 0}};
    return {right, Vec3::Cross(sight.Normalized(), right).Normalized()};
}

QuadAxes QuadAxes::Turned(float angle) const
{
    if (angle == 0) // Most sprites are not turned: spare them the sine and cosine.
        return *this;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    // At 90 degrees right becomes the old up, and up the old right reversed.
    return {right * cosine + up * sine, up * cosine - right * sine};
}

QuadExtents QuadExtents::AroundPivot(float width, float height, float pivotX, float pivotY)
{
    return {-pivotX, width - pivotX, -pivotY, height - pivotY};
}

std::array<Vec3, 4> QuadExtents::Corners(const Vec3& position, const QuadAxes& axes) const
{
    const auto at = [&](float x, float y) { return position + axes.right * x + axes.up * y; };
    // The order has to match MakeScreenQuad's, as DrawQuad pairs the two by index; VTexturedQuad
    // also unpacks it by position.
    return {at(left, top), at(right, top), at(right, bottom), at(left, bottom)};
}

void VWorldQuad::SetRect(float width, float height, float pivotX, float pivotY)
{
    m_extents = QuadExtents::AroundPivot(width, height, pivotX, pivotY);
}

void VWorldQuad::DrawQuad(VRenderView& view, const Vec3& position, const QuadAxes& axes, const Rect& source,
                          uint32_t flags) const
{
    // The destination can stay empty: the projection supplies the positions, and the quad brings
    // the texture coordinates and colour.
    ScreenQuad quad = MakeScreenQuad({}, source, m_colour);
    const std::array<Vec3, 4> corners = m_extents.Corners(position, axes);
    for (size_t i = 0; i < quad.size(); ++i)
        view.ProjectWorldPoint(quad[i], corners[i]);
    view.DrawPrimitives(quad, ClipMode::kTwoSided, flags);
}
