// What the water's pieces share: the view they draw into, the ground, the course number and their textures.
#pragma once

#include "base/math/vec3.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class CCourseCollision;
class RoundDocument;
class VRenderView;

namespace water {

struct Corner {
    Vec3 point;
    uint32_t colour = 0xFFFFFFFF;
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

/// Of the course that the round is played on; 0 without one.
uint8_t CourseNumber(const RoundDocument* round);
VRenderView* MainView();
int LoadTexture(std::string_view name, uint32_t flags = 0);
/// Gives a handle back and clears it.
void ReleaseTexture(int& texture);
/// The terrain's height under a point; `triangle` is negative off the terrain.
float Ground(CCourseCollision& world, float x, float z, int* triangle = nullptr);
/// True when the box lies wholly outside one of the view's planes.
bool IsOutsideView(const VRenderView& view, const BoundingBox& box);
/// A convex ring of world points, from both sides.
void DrawRing(VRenderView& view, std::span<const Corner> corners, uint32_t flags);
/// The shore waves' and the rivers' quads, drawn in the corner order 1, 2, 4, 3.
void DrawQuad(VRenderView& view, const std::array<Corner, 4>& corners, uint32_t flags);

} // namespace water
