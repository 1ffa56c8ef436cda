// How the aiming aids put their quads on the screen: a ring of world points projected by the main view, clipped and
// drawn from both sides, or a quad already in screen pixels.
#pragma once

#include "base/math/vec3.h"
#include "engine/core/draw2d/rect.h"

#include <array>
#include <cstdint>

class VRenderView;

/// Texture coordinates of a quad's corners, in ring order.
using QuadUv = std::array<Vec2, 4>;
constexpr QuadUv kWholeQuadUv = {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}};

/// A convex ring of four world points in one colour.
void DrawWorldQuad(VRenderView& view, const std::array<Vec3, 4>& corners, const QuadUv& uv, uint32_t colour,
                   uint32_t flags);
/// A strip of screen pixels from `from` along `direction` (unit) for `length`, `width` wide, at one depth.
void DrawScreenStrip(VRenderView& view, Vec2 from, Vec2 direction, float length, float width, float depth, float rhw,
                     uint32_t colour, uint32_t flags);
