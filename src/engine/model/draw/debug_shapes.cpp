#include "engine/model/draw/debug_shapes.h"

#include "engine/core/render/render_view.h"

void DrawDebugCross(VRenderView& view, const Vec3& point, uint32_t colour, float halfLength)
{
    for (const Vec3& arm : {Vec3{halfLength, 0, 0}, Vec3{0, halfLength, 0}, Vec3{0, 0, halfLength}})
        view.DrawLine3D(point - arm, colour, point + arm, colour);
}

void DrawBoxOutline(VRenderView& view, const BoundingBox& box, const Matrix43& matrix, float margin)
{
    constexpr uint32_t kRed = 0xFFFF0000;
    const Vec3 grown = {margin, margin, margin};
    view.DrawBox3DTransformed(matrix, {box.min - grown, box.max + grown}, kRed);
}
