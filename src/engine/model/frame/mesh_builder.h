// Turns the vertices and faces that a loader hands over into a mesh. The order of the mesh's vertices is part of a file
// format: hole files store colours by it.
#pragma once

#include "engine/model/frame/mesh.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

constexpr size_t kMaxMeshVertices = 32767;

struct VLoadInfluence {
    uint8_t weight = 0; ///< in 255ths
    VFrame* frame = nullptr;
};

struct VLoadVertex {
    Vec3 position; ///< model space
    float seamValue = kNoSeam;
    std::vector<VLoadInfluence> influences; ///< empty when one bone moves the vertex
};

struct VLoadCorner {
    uint32_t vertex = 0;
    Vec3 normal; ///< model space
    VTexCoord uv;
    VFrame* frame = nullptr; ///< the vertex's first bone
};

struct VLoadFace {
    std::array<VLoadCorner, 3> corners;
    const VMaterial* material = nullptr;
};

/// When two corners at one position become one vertex of the mesh. Both ask for the same frame and texture coordinates.
enum class VCornerMerge {
    Loaded,   ///< Also the same seam value, and normals no more than 0.001 apart in any component.
    Imported, ///< Also normals no more than 0.01 apart; seam values are not compared.
};

/// One mesh for `owner`, with the material of the first of `faces`; null when it would pass kMaxMeshVertices.
/// There is at least one face, every vertex number and pointer is sound, and the frames stand in their rest pose.
std::unique_ptr<VMesh> BuildMesh(const VFrame& owner, std::span<const VLoadVertex> vertices,
                                 std::span<const VLoadFace* const> faces, VCornerMerge merge = VCornerMerge::Loaded);
