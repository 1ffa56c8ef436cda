// Convex rings of world points, projected through a view and drawn from both sides: the scene's quads, marks and
// planes.
#pragma once

#include "base/math/vec3.h"
#include "engine/core/devices/vertex.h"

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

/// A world point projected once, for the polygons of a strip that share it; its colour and texture coordinates are
/// the caller's to set.
VVertex ProjectWorldCorner(const VRenderView& view, const Vec3& point);
/// Draws a ring of corners projected before, as DrawWorldPolygon draws its own.
void DrawProjectedPolygon(VRenderView& view, std::span<const VVertex> ring, uint32_t flags);
