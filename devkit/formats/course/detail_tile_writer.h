// Writes the detail tiles of a hole ("<hole>.sbin"): the terrain's mesh shapes, the point and coordinate lists, the
// common tiles and the two variant blocks, and the cuts, as the game reads them.
#pragma once

#include "base/bytes.h"
#include "base/math/vec3.h"

#include <array>
#include <cstdint>
#include <vector>

struct DetailTriangleSource {
    uint8_t sourceMesh = 0;
    uint16_t sourceTriangle = 0xFFFF;  ///< None.
    std::array<uint16_t, 3> corners{}; ///< 0x8000 + a mesh vertex, or a point's index.
    std::array<uint16_t, 3> coords{};
};

struct DetailTileSource {
    uint32_t width = 4, height = 4;
    Bytes blocks; ///< DXT1, width x height / 2 bytes.
    std::vector<DetailTriangleSource> triangles;
};

struct DetailCutSource {
    uint16_t sourceTriangle = 0;
    std::array<uint16_t, 3> corners{};
};

struct DetailTileContent {
    uint8_t courseKind = 0; ///< Kinds 0 to 2 have the variant blocks and the variant cut totals.
    std::vector<std::array<uint32_t, 2>> meshShapes; ///< Vertex and index count of each terrain mesh.
    std::vector<Vec3> points;
    std::vector<std::array<float, 2>> coords;
    std::vector<DetailTileSource> common, variant1, variant2;
    /// Per terrain mesh; empty lists may be left out.
    std::vector<std::vector<DetailCutSource>> commonCuts, variant1Cuts, variant2Cuts;
};

Bytes EncodeDetailTiles(const DetailTileContent& content);
