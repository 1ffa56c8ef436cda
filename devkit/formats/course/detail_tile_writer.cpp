/*
 * Encodes the detail tiles of a course as one run of bytes: mesh shapes, points and coordinates,
 * then the tiles, then the cuts. Tiles and cuts have a common set and, for course kinds up to 2,
 * two variants, whose fields are left out altogether for other kinds. Cuts are written in passes:
 * the totals of the sets, then the counts by mesh, then the entries. These passes must keep the
 * same order of sets, since no mark in the bytes tells one from another.
 */
#include "devkit/formats/course/detail_tile_writer.h"

#include "base/byte_writer.h"

namespace {

void WriteTiles(ByteWriter& out, const std::vector<DetailTileSource>& tiles)
{
    out.WriteU32(uint32_t(tiles.size()));
    for (const DetailTileSource& tile : tiles) {
        out.WriteU32(tile.width);
        out.WriteU32(tile.height);
        // The blocks follow the width and height directly, without a length of their own.
        out.WriteBytes(tile.blocks);
        out.WriteU32(uint32_t(tile.triangles.size()));
        for (const DetailTriangleSource& triangle : tile.triangles) {
            out.WriteU8(triangle.sourceMesh);
            // Fills up the first two bytes, so that the 16-bit fields start at an even offset in
            // the triangle.
            out.WriteU8(0);
            out.WriteU16(triangle.sourceTriangle);
            for (const uint16_t corner : triangle.corners)
                out.WriteU16(corner);
            for (const uint16_t coord : triangle.coords)
                out.WriteU16(coord);
        }
    }
}

uint32_t Total(const std::vector<std::vector<DetailCutSource>>& cuts)
{
    uint32_t total = 0;
    for (const auto& mesh : cuts)
        total += uint32_t(mesh.size());
    return total;
}

void WriteCounts(ByteWriter& out, const std::vector<std::vector<DetailCutSource>>& cuts, size_t meshes)
{
    // A set without cuts has no counts either; its total of 0 tells a reader so.
    if (Total(cuts) == 0)
        return;
    // The list may be shorter than the number of meshes: with 3 meshes, lists of 2 and 0 cuts give
    // 2, 0, 0. It must not be longer, or the counts would not add up to the total.
    for (size_t mesh = 0; mesh < meshes; ++mesh)
        out.WriteU32(mesh < cuts.size() ? uint32_t(cuts[mesh].size()) : 0);
}

void WriteEntries(ByteWriter& out, const std::vector<std::vector<DetailCutSource>>& cuts)
{
    for (const auto& mesh : cuts) {
        for (const DetailCutSource& cut : mesh) {
            out.WriteU16(cut.sourceTriangle);
            for (const uint16_t corner : cut.corners)
                out.WriteU16(corner);
        }
    }
}

} // namespace

Bytes EncodeDetailTiles(const DetailTileContent& content)
{
    const bool variants = content.courseKind <= 2;
    ByteWriter out;
    out.WriteU32(uint32_t(content.meshShapes.size()));
    for (const auto& shape : content.meshShapes) {
        out.WriteU32(shape[0]);
        out.WriteU32(shape[1]);
    }
    out.WriteU32(uint32_t(content.points.size()));
    out.WriteU32(uint32_t(content.coords.size()));
    for (const Vec3& point : content.points) {
        out.WriteFloat(point.x);
        out.WriteFloat(point.y);
        out.WriteFloat(point.z);
    }
    for (const auto& coord : content.coords) {
        out.WriteFloat(coord[0]);
        out.WriteFloat(coord[1]);
    }

    ByteWriter common;
    WriteTiles(common, content.common);
    // An empty list still takes 4 bytes in `common`, its count of 0, but goes out as a size of 0
    // with nothing after it.
    out.WriteU32(content.common.empty() ? 0 : uint32_t(common.Size()));
    if (!content.common.empty())
        out.WriteBytes(common.Take());
    if (variants) {
        for (const auto* block : {&content.variant1, &content.variant2}) {
            // The size in bytes goes before the tiles, so they are written to a buffer of their
            // own first.
            ByteWriter tiles;
            if (!block->empty())
                WriteTiles(tiles, *block);
            out.WriteU32(uint32_t(tiles.Size()));
            out.WriteBytes(tiles.Take());
        }
    }

    const size_t meshes = content.meshShapes.size();
    out.WriteU32(Total(content.commonCuts));
    if (variants) {
        out.WriteU32(Total(content.variant1Cuts));
        out.WriteU32(Total(content.variant2Cuts));
    }
    WriteCounts(out, content.commonCuts, meshes);
    if (variants) {
        WriteCounts(out, content.variant1Cuts, meshes);
        WriteCounts(out, content.variant2Cuts, meshes);
    }
    WriteEntries(out, content.commonCuts);
    if (variants) {
        WriteEntries(out, content.variant1Cuts);
        WriteEntries(out, content.variant2Cuts);
    }
    return out.Take();
}
