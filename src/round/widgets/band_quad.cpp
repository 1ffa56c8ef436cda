/*
 * Projects four world corners into screen vertices of one colour and draws them as a two-sided
 * quad, so their winding does not decide whether it shows.
 */
#include "round/widgets/band_quad.h"

#include "engine/core/render/clip_mode.h"
#include "engine/core/render/render_view.h"

void DrawBandQuad(VRenderView& view, const std::array<BandCorner, 4>& corners, uint32_t colour, uint32_t flags)
{
    std::array<VVertex, 4> quad{};
    for (size_t k = 0; k < quad.size(); ++k) {
        quad[k].colour = colour;
        quad[k].u = corners[k].uv.x;
        quad[k].v = corners[k].uv.y;
        view.ProjectWorldPoint(quad[k], corners[k].point);
    }
    view.DrawPrimitives(quad, ClipMode::kTwoSided, flags);
}
