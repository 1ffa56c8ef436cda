/*
 * Projects up to eight world-space corners and draws them as one two-sided polygon. The point-list
 * overload gives its points a common colour and hands them to the corner overload, which projects
 * them into a fixed array and ends in DrawProjectedPolygon.
 */
#include "round/scene/world_polygon.h"

#include "engine/core/render/render_view.h"

#include <algorithm>
#include <array>

namespace {

constexpr size_t kMaxCorners = 8;

} // namespace

VVertex ProjectWorldCorner(const VRenderView& view, const Vec3& point)
{
    VVertex vertex;
    view.ProjectWorldPoint(vertex, point);
    return vertex;
}

void DrawProjectedPolygon(VRenderView& view, std::span<const VVertex> ring, uint32_t flags)
{
    // The limit is applied here as well, because callers can pass in a ring they projected
    // themselves.
    view.DrawPrimitives(ring.first(std::min(ring.size(), kMaxCorners)), ClipMode::kTwoSided, flags);
}

void DrawWorldPolygon(VRenderView& view, std::span<const WorldCorner> corners, uint32_t flags)
{
    std::array<VVertex, kMaxCorners> ring;
    // Corners past the eighth are dropped: ten corners draw as a polygon of the first eight.
    const size_t count = std::min(corners.size(), kMaxCorners);
    for (size_t i = 0; i < count; ++i) {
        ring[i] = VVertex{.colour = corners[i].colour, .u = corners[i].u, .v = corners[i].v};
        view.ProjectWorldPoint(ring[i], corners[i].point);
    }
    DrawProjectedPolygon(view, std::span(ring.data(), count), flags);
}

void DrawWorldPolygon(VRenderView& view, std::initializer_list<Vec3> points, uint32_t colour, uint32_t flags)
{
    std::array<WorldCorner, kMaxCorners> corners;
    size_t count = 0;
    for (const Vec3& point : points) {
        if (count == kMaxCorners)
            break;
        corners[count++] = {point, colour};
    }
    DrawWorldPolygon(view, std::span(corners.data(), count), flags);
}
