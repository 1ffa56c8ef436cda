// The detail tiles of a hole: small meshes with their own DXT1 pictures (baked shadow and detail) laid over the
// terrain, whose triangles under the tiles are cut so that every tile triangle lies exactly on terrain triangles.
//
// File "<hole>.sbin", little-endian: the terrain's mesh shapes (count, then vertex and index count of each mesh),
// the point and coordinate lists, the tiles (common ones, then one block per course variant, each with its byte size),
// then the cuts (totals, per-mesh counts, entries). ReadDetailTiles checks every count, index and size before
// anything is used, so a file that passes can be applied without further checks.
#pragma once

#include "base/bytes.h"
#include "base/math/vec3.h"
#include "engine/model/frame/material.h"
#include "round/scene/render_flags.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VFrame;
struct VMesh;

/// Corner references with this bit name a vertex of the mesh (value - the bit); others index the point list.
constexpr uint16_t kMeshVertexBit = 0x8000;
/// A tile triangle that cuts nothing.
constexpr uint16_t kNoSourceTriangle = 0xFFFF;
constexpr uint32_t kMaxTileSize = 4096;

struct DetailMeshShape {
    uint32_t vertices = 0;
    uint32_t indices = 0;
};

/// A triangle that replaces `sourceTriangle` (first index / 3) of a terrain mesh.
struct DetailCut {
    uint16_t sourceTriangle = 0;
    std::array<uint16_t, 3> corners{};
};

struct DetailTileTriangle {
    uint8_t sourceMesh = 0;
    uint16_t sourceTriangle = kNoSourceTriangle;
    std::array<uint16_t, 3> corners{};
    std::array<uint16_t, 3> coords{};
};

struct DetailTile {
    int variant = 0; ///< 0 common, else the course variant of its block.
    int index = 0;   ///< Within its block.
    uint32_t width = 0, height = 0;
    Bytes blocks; ///< width x height / 2 bytes of DXT1, one level.
    std::vector<DetailTileTriangle> triangles;
};

struct DetailTileFile {
    std::vector<Vec3> points;
    std::vector<VTexCoord> coords;
    std::vector<DetailTile> tiles;
    /// Per terrain mesh: its common cuts, then those of the course's variant.
    std::vector<std::vector<DetailCut>> cuts;
};

/// Null, with the reason, when the file does not fit the terrain or is damaged anywhere.
std::optional<DetailTileFile> ReadDetailTiles(ByteSpan bytes, uint8_t courseKind,
                                              std::span<const DetailMeshShape> meshes, std::string* error);

/// The 128-byte DDS head of a tile's picture followed by its blocks.
Bytes TileDdsImage(const DetailTile& tile);

/// Makes a texture for a tile from its DDS image and a name; returns its handle.
using TileTextureMaker = std::function<int(ByteSpan dds, const std::string& name)>;

/// The draw word of a tile mesh without its texture: multiplied onto the terrain as a see-through decal.
constexpr uint32_t kDetailTileFlags = SceneFlags::kDetailTile;

/// Builds one mesh per tile, appended to `owner` after its meshes, and cuts the terrain meshes (in list order, as
/// the file was checked against). Returns the texture handle of each tile, or nothing, with the terrain untouched,
/// when a patched mesh would hold more vertices than its 16-bit indices reach.
std::optional<std::vector<int>> ApplyDetailTiles(const DetailTileFile& file, std::span<VMesh* const> terrain,
                                                 VFrame& owner, std::string_view modelName,
                                                 const TileTextureMaker& makeTexture);
