// Convex rings of world points, projected through a view and drawn from both sides: the scene's quads, marks and
// planes.
#pragma once

#include "base/math/vec3.h"

#include <cstdint>
#include <initializer_list>
#include <span>

class VRenderView;

struct WorldCorner {
    Vec3 point;
    uint32_t colour = 0xFFFFFFFF;
    float u = 0, v = 0;
};

/// At most eight corners; more are left out.
void DrawWorldPolygon(VRenderView& view, std::span<const WorldCorner> corners, uint32_t flags);
/// In one colour, without texture coordinates.
void DrawWorldPolygon(VRenderView& view, std::initializer_list<Vec3> points, uint32_t colour, uint32_t flags);
