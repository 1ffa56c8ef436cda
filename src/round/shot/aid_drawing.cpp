/*
 * Builds a ring of four vertices and hands it to the view in one DrawPrimitives call, keeping no
 * state between calls. Corners, vertices and texture coordinates are matched by index, so the
 * corners must run around the quad, not across it.
 */
#include "round/shot/aid_drawing.h"

#include "engine/core/devices/vertex.h"
#include "engine/core/render/clip_mode.h"
#include "engine/core/render/render_view.h"

void DrawWorldQuad(VRenderView& view, const std::array<Vec3, 4>& corners, const QuadUv& uv, uint32_t colour,
                   uint32_t flags)
{
    std::array<VVertex, 4> ring;
    for (size_t i = 0; i < ring.size(); ++i) {
        view.ProjectWorldPoint(ring[i], corners[i]);
        ring[i].colour = colour;
        ring[i].u = uv[i].x;
        ring[i].v = uv[i].y;
    }
    view.DrawPrimitives(ring, ClipMode::kTwoSided, flags);
}

void DrawScreenStrip(VRenderView& view, Vec2 from, Vec2 direction, float length, float width, float depth, float rhw,
                     uint32_t colour, uint32_t flags)
{
    // Half the width, at right angles to the direction. From (10, 10) along (1, 0), length 20 and
    // width 4 give side (0, 2) and the ring (10, 8), (30, 8), (30, 12), (10, 12); v falls from 1
    // at the start to 0 at the end.
    const Vec2 side{-direction.y * width / 2, direction.x * width / 2};
    const Vec2 to{from.x + direction.x * length, from.y + direction.y * length};
    const Vec2 points[4] = {{from.x - side.x, from.y - side.y},
                            {to.x - side.x, to.y - side.y},
                            {to.x + side.x, to.y + side.y},
                            {from.x + side.x, from.y + side.y}};
    std::array<VVertex, 4> ring;
    for (size_t i = 0; i < ring.size(); ++i) {
        ring[i] = VVertex{.x = points[i].x,
                          .y = points[i].y,
                          .depth = depth,
                          .rhw = rhw,
                          .colour = colour,
                          .u = kWholeQuadUv[i].x,
                          .v = kWholeQuadUv[i].y};
    }
    view.DrawPrimitives(ring, ClipMode::kScreenSpace, flags);
}
