/*
 * Turns rectangles and lines in screen pixels into primitives for a render view. Filled and
 * textured rectangles become one four-vertex ring, while an outline is drawn as four separate
 * lines. Nothing is kept between calls.
 */
#include "engine/core/draw2d/screen_shapes.h"

#include "engine/core/draw2d/screen_quad.h"
#include "engine/core/render/render_view.h"

void VDrawRect(VRenderView& view, const Rect& rect, uint32_t flags, uint32_t colour, float depth)
{
    VDrawRectGradient(view, rect, {colour, colour, colour, colour}, flags, depth);
}

void VDrawRectGradient(VRenderView& view, const Rect& rect, const std::array<uint32_t, 4>& colours, uint32_t flags,
                       float depth)
{
    // The negative size runs the UVs backwards: the top left corner gets (1, 1) and the bottom
    // right (0, 0).
    constexpr Rect kTurnedTexture{1, 1, -1, -1};
    ScreenQuad quad = MakeScreenQuad(rect, kTurnedTexture, colours[0], depth);
    // The colours come row by row but the ring runs clockwise, so the last two change places.
    quad[kTopRight].colour = colours[1];
    quad[kBottomLeft].colour = colours[2];
    quad[kBottomRight].colour = colours[3];
    view.DrawPrimitives(quad, ClipMode::kScreenSpace, flags | kScreenQuadFlags);
}

void VDrawRectOutline(VRenderView& view, const Rect& rect, uint32_t flags, uint32_t colour)
{
    Vec2 from = rect.Position();
    // The list copies the starting corner before the loop changes it, so the fourth line closes
    // the outline.
    for (const Vec2 to : {Vec2{rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}, from}) {
        VDrawLine(view, from, to, flags | Prim::kDepthOff, colour);
        from = to;
    }
}

void VDrawTexturedRect(VRenderView& view, const Rect& rect, int texture, uint32_t flags, uint32_t colour)
{
    // Flags are combined by OR, so the caller's texture bits must be clear: 5 and 2 would select
    // texture 7.
    view.DrawPrimitives(MakeScreenQuad(rect, kWholeTexture, colour, kFarDepth), ClipMode::kScreenSpace,
                        flags | Prim::WithTexture(Prim::kScreenSpace | Prim::kTranslucent, texture));
}

void VDrawLine(VRenderView& view, Vec2 from, Vec2 to, uint32_t flags, uint32_t colour)
{
    view.DrawLine2DColour(from, to, colour, flags);
}

void VDrawLineTwoColour(VRenderView& view, Vec2 from, Vec2 to, uint32_t fromColour, uint32_t toColour, uint32_t flags)
{
    view.DrawLine2D(from, to, fromColour, toColour, flags);
}
