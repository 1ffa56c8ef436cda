// The four screen vertices of a rectangle, from which all 2D drawing starts.
#pragma once

#include "engine/core/devices/primitive_flags.h"
#include "engine/core/devices/vertex.h"
#include "engine/core/draw2d/rect.h"

#include <array>

/// A clockwise ring.
using ScreenQuad = std::array<VVertex, 4>;
enum QuadCorner { kTopLeft, kTopRight, kBottomRight, kBottomLeft };

constexpr float kFarDepth = 1;
/// The primitive flags of sprites and filled rectangles.
constexpr uint32_t kScreenQuadFlags = Prim::kScreenSpace | Prim::kOverlay;

inline VVertex ScreenVertex(Vec2 position, Vec2 uv, uint32_t colour, float depth = 0)
{
    return {.x = position.x, .y = position.y, .depth = depth, .colour = colour, .u = uv.x, .v = uv.y};
}

/// Covers exactly the pixels of `area` with the `source` part of a texture.
inline ScreenQuad MakeScreenQuad(const Rect& area, const Rect& source, uint32_t colour, float depth = 0)
{
    const Rect edges = area.Moved({-kHalfPixel, -kHalfPixel});
    return {ScreenVertex({edges.x, edges.y}, {source.x, source.y}, colour, depth),
            ScreenVertex({edges.Right(), edges.y}, {source.Right(), source.y}, colour, depth),
            ScreenVertex({edges.Right(), edges.Bottom()}, {source.Right(), source.Bottom()}, colour, depth),
            ScreenVertex({edges.x, edges.Bottom()}, {source.x, source.Bottom()}, colour, depth)};
}
