// What the detail tiles and the cup share when they re-triangulate the terrain: weights of a point on a triangle,
// attributes interpolated by them, and the append of new vertices and triangles to a mesh.
#pragma once

#include "base/math/vec3.h"
#include "engine/model/frame/material.h"

#include <cstdint>
#include <span>
#include <vector>

struct VMesh;

/// u weighs the second corner and w the third; the first takes the rest. The plane drops the axis along which the
/// triangle's normal is largest, so a steep triangle is solved in the coordinates that it spreads over.
struct Barycentric {
    float u = 0, w = 0;

    static Barycentric Of(const Vec3& point, const Vec3& a, const Vec3& b, const Vec3& c);

    float Mix(float a, float b, float c) const { return a + u * (b - a) + w * (c - a); }
    Vec3 Mix(const Vec3& a, const Vec3& b, const Vec3& c) const { return a + u * (b - a) + w * (c - a); }
    VTexCoord Mix(const VTexCoord& a, const VTexCoord& b, const VTexCoord& c) const
    {
        return {Mix(a.u, b.u, c.u), Mix(a.v, b.v, c.v)};
    }
    /// Each of the four channels on its own, truncated.
    uint32_t MixColour(uint32_t a, uint32_t b, uint32_t c) const;
};

/// One vertex that a patch adds to a mesh.
struct PatchVertex {
    Vec3 position;
    Vec3 normal;
    uint32_t colour = 0;
    VTexCoord uv;
    VTexCoord uv2;
};

/// A vertex of the mesh as a patch sees it, interpolated at `point` on the mesh's triangle `triangle` (first index
/// / 3).
PatchVertex InterpolateOnTriangle(const VMesh& mesh, size_t triangle, const Vec3& point);
/// The same with weights already known; the position is `point` as given.
PatchVertex InterpolateWith(const VMesh& mesh, size_t triangle, const Barycentric& weights, const Vec3& point);

/// The colour that the mesh keeps for a vertex: the lit copy when the mesh has been lit, else the stored one.
uint32_t StoredColour(const VMesh& mesh, size_t vertex);

/// Appends `added` after the mesh's vertices, in both colour copies, and gives the mesh `indices` as its triangles.
void CommitPatch(VMesh& mesh, std::span<const PatchVertex> added, std::span<const uint16_t> indices);
