// One textured quad of a band in the world, as the ring and the light trail draw them: four corners in ring order,
// each with its texture place, in one colour, seen from both sides.
#pragma once

#include "base/math/vec3.h"
#include "engine/core/draw2d/rect.h"

#include <array>
#include <cstdint>

class VRenderView;

struct BandCorner {
    Vec3 point;
    Vec2 uv;
};

void DrawBandQuad(VRenderView& view, const std::array<BandCorner, 4>& corners, uint32_t colour, uint32_t flags);
