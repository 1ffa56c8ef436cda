/*
 * Turns a byte stream of textured tiles and triangle cuts into checked structures, then applies
 * them to terrain meshes. Reading runs strictly front to back: mesh counts, point and coordinate
 * lists, common tiles, variant tiles, cuts. Every index is compared with the terrain's shape on
 * the way in, because the building half indexes arrays without further checks. Applying first
 * plans a patch for each terrain mesh, then builds one mesh and one texture per tile from the
 * uncut terrain, and commits the patches last. A plan that outgrows 16-bit indices therefore stops
 * the work before anything has changed.
 */
#include "round/course/detail_tiles.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/color.h"
#include "base/format.h"
#include "base/math/finite.h"
#include "engine/model/frame/frame.h"
#include "engine/model/frame/mesh.h"
#include "round/course/terrain_patch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace {

// One byte of mesh, one skipped, two of source triangle, then three corners and three coordinates
// of two bytes each: 1 + 1 + 2 + 6 + 6 = 16. It must follow the reads in ReadTile.
constexpr size_t kTriangleRecordSize = 16;
// A source triangle and three corners, two bytes each.
constexpr size_t kCutEntrySize = 8;
/// Three corners a triangle, each a vertex at worst, all reachable by 16-bit indices.
constexpr uint32_t kMaxTileTriangles = 0xFFFF / 3;
// Largest difference per component at which two values count as equal. It is also the cell size of
// VertexIndex, whose search of neighbouring cells relies on the two being the same.
constexpr float kShareTolerance = 0.00001f;

// Reads one file in one pass. Each step returns false once a reason has been stored through Fail,
// so the steps chain with && and the half-filled m_file is dropped. Use an instance for a single
// Read, since success moves m_file out.
class TileFileReader {
public:
    TileFileReader(ByteSpan bytes, uint8_t courseKind, std::span<const DetailMeshShape> meshes)
        : m_in(bytes), m_kind(courseKind), m_meshes(meshes)
    {
    }

    std::optional<DetailTileFile> Read(std::string* error);

private:
    bool Fail(std::string reason)
    {
        // The first reason is kept, as it lies closest to the cause; a later failure does not
        // overwrite it.
        if (m_error.empty())
            m_error = std::move(reason);
        return false;
    }
    // Asks the reader after a group of reads whether they ran past the end. It takes the reader as
    // an argument because a variant block is read through its own, while the message still goes to
    // the shared m_error.
    bool Short(ByteReader& in, const char* what) { return in.Failed() ? Fail(FormatText("%s cut short", what)) : true; }

    bool ReadMeshCheck();
    bool ReadLists();
    bool ReadTiles(ByteReader& in, int variant);
    bool ReadTile(ByteReader& in, int variant, int index);
    bool ReadCuts();
    bool ReadCutBlock(uint32_t total, std::vector<uint32_t>& perMesh);
    bool ReadCutEntries(const std::vector<uint32_t>& perMesh, bool keep);

    // A corner with the mesh bit names a vertex of the given mesh, so kMeshVertexBit + 5 is its
    // vertex 5; without the bit it indexes the file's point list. The mesh number must already
    // have been checked, as it is used here as an index.
    bool CornerFits(uint16_t corner, size_t mesh) const
    {
        if (corner & kMeshVertexBit)
            return size_t(corner - kMeshVertexBit) < m_meshes[mesh].vertices;
        return corner < m_file.points.size();
    }
    // Whole triangles only: 7 indices count as 2.
    size_t Triangles(size_t mesh) const { return m_meshes[mesh].indices / 3; }

    ByteReader m_in;
    uint8_t m_kind;
    std::span<const DetailMeshShape> m_meshes;
    DetailTileFile m_file;
    std::string m_error;
};

// Ties the file to the terrain it was made for. Corners and source triangles are bare numbers, so
// they would point at other geometry if the mesh order or the counts differed.
bool TileFileReader::ReadMeshCheck()
{
    const uint32_t count = m_in.ReadU32();
    if (!Short(m_in, "mesh check"))
        return false;
    if (count != m_meshes.size())
        return Fail(FormatText("%u meshes where the terrain has %u", count, uint32_t(m_meshes.size())));
    for (size_t mesh = 0; mesh < m_meshes.size(); ++mesh) {
        const uint32_t vertices = m_in.ReadU32(), indices = m_in.ReadU32();
        if (!Short(m_in, "mesh check"))
            return false;
        if (vertices != m_meshes[mesh].vertices || indices != m_meshes[mesh].indices)
            return Fail(FormatText("mesh %u does not match the terrain", uint32_t(mesh)));
    }
    return true;
}

// Loads the points and texture coordinates that the tiles and cuts share, and must run before them
// because their indices are checked against these lists.
bool TileFileReader::ReadLists()
{
    const uint32_t points = m_in.ReadU32(), coords = m_in.ReadU32();
    // Both lists are measured before either is allocated, at 12 bytes a point and 8 a coordinate:
    // 100 points and 50 coordinates need 1200 + 400 = 1600 bytes.
    if (!m_in.Expect(points, 12) || !m_in.Expect(size_t(points) * 12 + size_t(coords) * 8))
        return Fail("point lists cut short");
    if (points == 0 && coords == 0)
        return Fail("no points and no texture coordinates");
    // Corner references below the mesh bit index the list.
    if (points > kMeshVertexBit)
        return Fail("more points than a corner can name");
    m_file.points.resize(points);
    for (Vec3& point : m_file.points)
        point = {m_in.ReadFloat(), m_in.ReadFloat(), m_in.ReadFloat()};
    m_file.coords.resize(coords);
    for (VTexCoord& coord : m_file.coords)
        coord = {m_in.ReadFloat(), m_in.ReadFloat()};
    if (!Short(m_in, "point lists"))
        return false;
    // VertexIndex converts positions to integer cells, which has no defined result for a NaN or an
    // infinity, and a NaN would also never compare as near to anything.
    for (const Vec3& point : m_file.points)
        if (!AllFinite(point.x, point.y, point.z))
            return Fail("a point is not a finite number");
    for (const VTexCoord& coord : m_file.coords)
        if (!AllFinite(coord.u, coord.v))
            return Fail("a texture coordinate is not a finite number");
    return true;
}

// Reads one tile: its size, its compressed picture, then its triangles. The index is the tile's
// place within its own list, so it starts from 0 again for a variant.
bool TileFileReader::ReadTile(ByteReader& in, int variant, int index)
{
    DetailTile tile;
    tile.variant = variant;
    tile.index = index;
    tile.width = in.ReadU32();
    tile.height = in.ReadU32();
    if (!Short(in, "tile"))
        return false;
    // The picture is stored in blocks of 4 by 4 pixels, hence sides that are multiples of four.
    const auto sizeFits = [](uint32_t size) { return size > 0 && size <= kMaxTileSize && size % 4 == 0; };
    if (!sizeFits(tile.width) || !sizeFits(tile.height))
        return Fail(FormatText("tile %d-%d is %ux%u", variant, index, tile.width, tile.height));
    // A DXT1 block takes 8 bytes for 16 pixels, half a byte each: a 64 by 64 tile has 2048 bytes.
    const ByteSpan blocks = in.ReadBytes(size_t(tile.width) * tile.height / 2);
    tile.blocks.assign(blocks.begin(), blocks.end());
    const uint32_t count = in.ReadU32();
    if (!Short(in, "tile picture"))
        return false;
    // The count is tested before the resize, so a false one is refused before memory is taken for
    // it. The upper limit also keeps BuildTileMesh within 16-bit vertex numbers.
    if (count > kMaxTileTriangles || !in.Expect(count, kTriangleRecordSize))
        return Fail(FormatText("tile %d-%d has %u triangles", variant, index, count));
    tile.triangles.resize(count);
    for (DetailTileTriangle& triangle : tile.triangles) {
        triangle.sourceMesh = in.ReadU8();
        in.Skip(1);
        triangle.sourceTriangle = in.ReadU16();
        for (uint16_t& corner : triangle.corners)
            corner = in.ReadU16();
        for (uint16_t& coord : triangle.coords)
            coord = in.ReadU16();
        const size_t mesh = triangle.sourceMesh;
        // Must come first: the triangle and corner checks below index the mesh list with this
        // number.
        if (mesh >= m_meshes.size())
            return Fail(FormatText("tile %d-%d names mesh %u", variant, index, uint32_t(mesh)));
        // The marker for no source triangle is let through. Such a triangle lies on no terrain
        // triangle, so it gets full alpha when its mesh is built and adds no cut to the terrain.
        if (triangle.sourceTriangle != kNoSourceTriangle && triangle.sourceTriangle >= Triangles(mesh))
            return Fail(FormatText("tile %d-%d names triangle %u", variant, index, triangle.sourceTriangle));
        for (size_t k = 0; k < 3; ++k) {
            if (!CornerFits(triangle.corners[k], mesh) || triangle.coords[k] >= m_file.coords.size())
                return Fail(FormatText("tile %d-%d has a corner out of range", variant, index));
        }
    }
    m_file.tiles.push_back(std::move(tile));
    return Short(in, "tile triangles");
}

bool TileFileReader::ReadTiles(ByteReader& in, int variant)
{
    const uint32_t count = in.ReadU32();
    if (!Short(in, "tile count"))
        return false;
    // Each tile takes at least its two sizes, its picture and its triangle count.
    if (!in.Expect(count, 12))
        return Fail("tile count out of range");
    for (uint32_t i = 0; i < count; ++i) {
        if (!ReadTile(in, variant, int(i)))
            return false;
    }
    return true;
}

// Reads how many cuts each mesh has. A total of zero means that no counts are stored at all;
// perMesh then stays empty and ReadCutEntries has nothing to walk through.
bool TileFileReader::ReadCutBlock(uint32_t total, std::vector<uint32_t>& perMesh)
{
    if (total == 0)
        return true;
    perMesh.resize(m_meshes.size());
    // Summed in 64 bits so that large counts cannot wrap round to the total: 0xFFFFFFFF and 2
    // would give 1 in 32 bits.
    uint64_t sum = 0;
    for (uint32_t& count : perMesh) {
        count = m_in.ReadU32();
        sum += count;
    }
    if (!Short(m_in, "cut counts"))
        return false;
    return sum == total ? true : Fail("cut counts do not add up");
}

// Walks one block's entries, mesh by mesh. A block for another course kind is stepped over without
// being checked, but it must still be consumed so that the next block starts at the right byte.
bool TileFileReader::ReadCutEntries(const std::vector<uint32_t>& perMesh, bool keep)
{
    for (size_t mesh = 0; mesh < perMesh.size(); ++mesh) {
        if (!m_in.Expect(perMesh[mesh], kCutEntrySize))
            return Fail("cut entries cut short");
        if (!keep) {
            m_in.Skip(size_t(perMesh[mesh]) * kCutEntrySize);
            continue;
        }
        for (uint32_t i = 0; i < perMesh[mesh]; ++i) {
            DetailCut cut;
            cut.sourceTriangle = m_in.ReadU16();
            for (uint16_t& corner : cut.corners)
                corner = m_in.ReadU16();
            // PlanCuts uses this number directly to mark the triangle as removed and to
            // interpolate on it.
            if (cut.sourceTriangle >= Triangles(mesh))
                return Fail(FormatText("a cut names triangle %u of mesh %u", cut.sourceTriangle, uint32_t(mesh)));
            for (const uint16_t corner : cut.corners) {
                if (!CornerFits(corner, mesh))
                    return Fail("a cut has a corner out of range");
            }
            m_file.cuts[mesh].push_back(cut);
        }
    }
    return Short(m_in, "cut entries");
}

// The stream holds all the totals, then all the count lists, then all the entries, so the three
// blocks cannot be read one after another as wholes. Kinds above 2 store only the common total,
// and the other two stay zero.
bool TileFileReader::ReadCuts()
{
    const uint32_t common = m_in.ReadU32();
    uint32_t first = 0, second = 0;
    if (m_kind <= 2) {
        first = m_in.ReadU32();
        second = m_in.ReadU32();
    }
    if (!Short(m_in, "cut totals"))
        return false;
    std::vector<uint32_t> commonCounts, firstCounts, secondCounts;
    if (!ReadCutBlock(common, commonCounts) || !ReadCutBlock(first, firstCounts) || !ReadCutBlock(second, secondCounts))
        return false;
    // One list per mesh must exist before the entries are read, even for meshes without cuts. The
    // common cuts are appended first and the course's own variant after them, an order that
    // DistinctCuts depends on.
    m_file.cuts.assign(m_meshes.size(), {});
    return ReadCutEntries(commonCounts, true) && ReadCutEntries(firstCounts, m_kind == 1) &&
           ReadCutEntries(secondCounts, m_kind == 2);
}

std::optional<DetailTileFile> TileFileReader::Read(std::string* error)
{
    bool good = ReadMeshCheck() && ReadLists();
    if (good) {
        // This word is only tested for zero, which means that no common tiles follow. Otherwise
        // ReadTiles reads its own count next.
        const uint32_t common = m_in.ReadU32();
        good = Short(m_in, "tile section") && (common == 0 || ReadTiles(m_in, 0));
    }
    // Kinds 0 to 2 carry one block per variant; only the course's own is read, the other skipped by its size.
    for (int variant = 1; good && variant <= 2 && m_kind <= 2; ++variant) {
        // Taking the whole block at once moves m_in past it whether or not it is used. Kind 0
        // matches neither variant, so both blocks are skipped.
        const uint32_t size = m_in.ReadU32();
        const ByteSpan block = m_in.ReadBytes(size);
        if (!Short(m_in, "variant block"))
            good = false;
        else if (size != 0 && variant == m_kind) {
            // A reader of its own confines the tiles to their block, so a bad count cannot run on
            // into the next section.
            ByteReader in(block);
            good = ReadTiles(in, variant);
        }
    }
    good = good && ReadCuts();
    if (!good) {
        if (error)
            *error = m_error;
        return std::nullopt;
    }
    return std::move(m_file);
}

/// Finds earlier vertices within the sharing tolerance through cells of that size.
class VertexIndex {
public:
    /// The first earlier vertex that `same` accepts among those near `position`, or -1; else records the new one.
    template <typename Same>
    int Find(const Vec3& position, Same same) const
    {
        // Two coordinates within the tolerance fall into the same cell or adjacent ones, so the 27
        // cells around the position cover every candidate.
        const auto [cx, cy, cz] = Cell(position);
        int best = -1;
        for (int64_t x = cx - 1; x <= cx + 1; ++x)
            for (int64_t y = cy - 1; y <= cy + 1; ++y)
                for (int64_t z = cz - 1; z <= cz + 1; ++z) {
                    const auto range = m_cells.equal_range(Key(x, y, z));
                    for (auto it = range.first; it != range.second; ++it) {
                        // Cells are visited in no useful order, so the lowest accepted index is
                        // sought. The result is then the one that a search through the vertices
                        // from the start would give. The test on `same` also discards entries that
                        // are here only because two cells share a key.
                        if ((best < 0 || it->second < best) && same(it->second))
                            best = it->second;
                    }
                }
        return best;
    }
    // To be called by the user of Find after a miss, with the index that the new vertex is about
    // to take.
    void Add(const Vec3& position, int index)
    {
        const auto [x, y, z] = Cell(position);
        m_cells.emplace(Key(x, y, z), index);
    }

private:
    static std::array<int64_t, 3> Cell(const Vec3& p)
    {
        const auto cell = [](float v) { return int64_t(std::floor(double(v) / kShareTolerance)); };
        return {cell(p.x), cell(p.y), cell(p.z)};
    }
    // Mixes the cell numbers in wrapping unsigned arithmetic. Keys need not be unique, since Find
    // has its caller compare the actual vertices.
    static uint64_t Key(int64_t x, int64_t y, int64_t z)
    {
        return uint64_t(x) * 0x9E3779B97F4A7C15ull ^ uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^ uint64_t(z) * 0x165667B1ull;
    }
    std::unordered_multimap<uint64_t, int> m_cells;
};

bool Near(float a, float b)
{
    return std::fabs(a - b) <= kShareTolerance;
}

bool Near(const Vec3& a, const Vec3& b)
{
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}

bool Near(const VTexCoord& a, const VTexCoord& b)
{
    return Near(a.u, b.u) && Near(a.v, b.v);
}

/// A tile's vertex: where it lies, its colour, its coordinate.
struct TileVertex {
    Vec3 position;
    uint32_t colour = 0;
    VTexCoord uv;
};

// Builds a tile's mesh, sharing a vertex between triangles where position, colour and coordinate
// all agree. At a seam, where one position has two coordinates, two vertices remain. The terrain
// must still be uncut, because corners and source triangles use its loaded numbering.
void BuildTileMesh(const DetailTileFile& file, const DetailTile& tile, std::span<VMesh* const> terrain, VMesh& mesh)
{
    std::vector<TileVertex> vertices;
    std::vector<uint16_t> indices;
    VertexIndex index;
    for (const DetailTileTriangle& triangle : tile.triangles) {
        const VMesh& source = *terrain[triangle.sourceMesh];
        for (size_t k = 0; k < 3; ++k) {
            const uint16_t corner = triangle.corners[k];
            TileVertex vertex;
            vertex.uv = file.coords[triangle.coords[k]];
            if (corner & kMeshVertexBit) {
                const size_t at = corner - kMeshVertexBit;
                vertex.position = source.positions[at];
                // Only the terrain vertex's alpha is kept; the colour bits are all set, so the
                // tile fades where the ground does without taking its tint.
                vertex.colour = StoredColour(source, at) | kRgbMask;
            } else {
                vertex.position = file.points[corner];
                uint32_t alpha = 0xFF;
                if (triangle.sourceTriangle != kNoSourceTriangle) {
                    const size_t first = size_t(triangle.sourceTriangle) * 3;
                    const uint16_t a = source.indices[first], b = source.indices[first + 1],
                                   c = source.indices[first + 2];
                    // A free point has no stored alpha, so it is blended from the source
                    // triangle's corners. In the middle of a triangle with alphas 255, 0 and 0
                    // each weight is a third, which gives 85.
                    const Barycentric weights =
                        Barycentric::Of(vertex.position, source.positions[a], source.positions[b], source.positions[c]);
                    const float mixed =
                        weights.Mix(float(AlphaOf(StoredColour(source, a))), float(AlphaOf(StoredColour(source, b))),
                                    float(AlphaOf(StoredColour(source, c))));
                    // A point slightly outside its triangle has weights beyond 0 to 1 and may mix
                    // to less than 0 or more than 255. Converting a negative float to an unsigned
                    // integer is undefined, so the clamp comes first.
                    alpha = static_cast<uint32_t>(std::clamp(mixed, 0.0f, 255.0f));
                }
                vertex.colour = WithAlpha(kRgbMask, alpha);
            }
            int at = index.Find(vertex.position, [&](int other) {
                const TileVertex& earlier = vertices[size_t(other)];
                return Near(earlier.position, vertex.position) && earlier.colour == vertex.colour &&
                       Near(earlier.uv, vertex.uv);
            });
            if (at < 0) {
                at = int(vertices.size());
                index.Add(vertex.position, at);
                vertices.push_back(vertex);
            }
            // Fits even when nothing is shared: 21845 triangles give 65535 vertices, the last
            // numbered 65534.
            indices.push_back(uint16_t(at));
        }
    }
    mesh.positions = SharedArray<Vec3>(vertices.size());
    mesh.baseColours = SharedArray<uint32_t>(vertices.size());
    mesh.uv = SharedArray<VTexCoord>(vertices.size());
    mesh.litColours.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        mesh.positions[i] = vertices[i].position;
        mesh.baseColours[i] = mesh.litColours[i] = vertices[i].colour;
        mesh.uv[i] = vertices[i].uv;
    }
    mesh.indices = SharedArray<uint16_t>(std::span<const uint16_t>(indices));
    if (!vertices.empty())
        mesh.ComputeCentre();
}

/// The new vertices and triangles of one terrain mesh.
struct MeshPatch {
    std::vector<PatchVertex> added;
    std::vector<uint16_t> indices;
};

// Turns the corners so that the smallest comes first, which gives equal keys to triangles that
// differ only in their starting corner. The turning order survives: 7, 3, 5 becomes 3, 5, 7, while
// 5, 3, 7 becomes 3, 7, 5 and stays distinct.
std::array<uint16_t, 3> Rotated(const std::array<uint16_t, 3>& corners)
{
    const size_t first = size_t(std::min_element(corners.begin(), corners.end()) - corners.begin());
    return {corners[first], corners[(first + 1) % 3], corners[(first + 2) % 3]};
}

/// Drops every cut whose corners a later cut repeats in the same turning order, then sorts by source triangle.
std::vector<DetailCut> DistinctCuts(const std::vector<DetailCut>& cuts)
{
    std::map<std::array<uint16_t, 3>, size_t> last;
    // Overwriting leaves the position of the last cut with these corners. The source triangle is
    // not part of the key, so the last cut also decides which one is kept.
    for (size_t i = 0; i < cuts.size(); ++i)
        last[Rotated(cuts[i].corners)] = i;
    std::vector<DetailCut> kept;
    for (size_t i = 0; i < cuts.size(); ++i) {
        if (last[Rotated(cuts[i].corners)] == i)
            kept.push_back(cuts[i]);
    }
    // Stable, so cuts of the same source triangle stay in the order in which they were listed.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const DetailCut& a, const DetailCut& b) { return a.sourceTriangle < b.sourceTriangle; });
    return kept;
}

// Works out a mesh's new index list and extra vertices without touching the mesh. There are three
// outcomes: nullopt when there is nothing to cut, a patch to commit, or a patch with no indices
// when the vertices no longer fit 16 bits. The empty list is unambiguous, since even a single cut
// adds three indices.
std::optional<MeshPatch> PlanCuts(const VMesh& mesh, const std::vector<DetailCut>& allCuts,
                                  std::span<const Vec3> points)
{
    const std::vector<DetailCut> cuts = DistinctCuts(allCuts);
    if (cuts.empty())
        return std::nullopt;
    // A flag per triangle, because several cuts usually replace the same one and it must be left
    // out just once.
    std::vector<bool> removed(mesh.indices.size() / 3, false);
    for (const DetailCut& cut : cuts)
        removed[cut.sourceTriangle] = true;

    MeshPatch patch;
    for (size_t triangle = 0; triangle < removed.size(); ++triangle) {
        if (!removed[triangle])
            patch.indices.insert(patch.indices.end(), &mesh.indices[triangle * 3], &mesh.indices[triangle * 3] + 3);
    }
    VertexIndex index;
    const size_t base = mesh.VertexCount();
    for (const DetailCut& cut : cuts) {
        for (const uint16_t corner : cut.corners) {
            if (corner & kMeshVertexBit) {
                patch.indices.push_back(uint16_t(corner - kMeshVertexBit));
                continue;
            }
            // The new vertex takes its attributes from the triangle being cut. The same point
            // reached from two triangles can thus differ in normal or coordinate, and the search
            // below shares it only when those agree too.
            const PatchVertex vertex = InterpolateOnTriangle(mesh, cut.sourceTriangle, points[corner]);
            int at = index.Find(vertex.position, [&](int other) {
                const PatchVertex& earlier = patch.added[size_t(other)];
                return Near(earlier.position, vertex.position) && Near(earlier.normal, vertex.normal) &&
                       Near(earlier.uv, vertex.uv);
            });
            if (at < 0) {
                at = int(patch.added.size());
                index.Add(vertex.position, at);
                patch.added.push_back(vertex);
            }
            // Added vertices are numbered after the existing ones, so the mesh's own corners keep
            // their numbers: with 1000 vertices, added vertex 3 becomes 1003.
            const size_t number = base + size_t(at);
            if (number > 0xFFFF)
                return MeshPatch{{}, {}};
            patch.indices.push_back(uint16_t(number));
        }
    }
    return patch;
}

} // namespace

// Gives nullopt on any failure and then writes the reason to `error`, which may be null.
std::optional<DetailTileFile> ReadDetailTiles(ByteSpan bytes, uint8_t courseKind,
                                              std::span<const DetailMeshShape> meshes, std::string* error)
{
    return TileFileReader(bytes, courseKind, meshes).Read(error);
}

// Wraps the tile's blocks in a DDS header so that a texture loader can take them as a file: 4
// bytes of signature and 124 of header, with the picture from byte 128.
Bytes TileDdsImage(const DetailTile& tile)
{
    ByteWriter out;
    out.WriteBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("DDS "), 4));
    out.WriteU32(124);     // header size
    out.WriteU32(0x80000); // linear size given
    out.WriteU32(tile.height);
    out.WriteU32(tile.width);
    // The size of the picture in bytes, the same half byte per pixel that ReadTile uses.
    out.WriteU32(tile.width * tile.height / 2);
    out.WriteU32(0); // depth
    out.WriteU32(1); // mip levels
    for (int i = 0; i < 11; ++i)
        out.WriteU32(0);
    out.WriteU32(32); // pixel format size
    out.WriteU32(4);  // a four-character code follows
    out.WriteBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("DXT1"), 4));
    for (int i = 0; i < 5; ++i)
        out.WriteU32(0);
    out.WriteU32(0x1000); // a texture
    for (int i = 0; i < 4; ++i)
        out.WriteU32(0);
    out.WriteBytes(tile.blocks);
    return out.Take();
}

// The terrain must be the meshes whose shapes were given to ReadDetailTiles, in the same order,
// since the file's numbers are used unchecked. Returns the textures in the order of the file's
// tiles, or nullopt with terrain and owner untouched.
std::optional<std::vector<int>> ApplyDetailTiles(const DetailTileFile& file, std::span<VMesh* const> terrain,
                                                 VFrame& owner, std::string_view modelName,
                                                 const TileTextureMaker& makeTexture)
{
    // Each mesh's cuts: the file's own, then one per tile triangle that lies on a terrain triangle.
    std::vector<std::vector<DetailCut>> cuts = file.cuts;
    cuts.resize(terrain.size());
    for (const DetailTile& tile : file.tiles) {
        for (const DetailTileTriangle& triangle : tile.triangles) {
            // The terrain is split along the tile's own edges, so both surfaces have the same
            // corners there. Coming after the file's cuts, these win in DistinctCuts where the
            // corners repeat.
            if (triangle.sourceTriangle != kNoSourceTriangle)
                cuts[triangle.sourceMesh].push_back({triangle.sourceTriangle, triangle.corners});
        }
    }
    std::vector<std::optional<MeshPatch>> patches(terrain.size());
    for (size_t mesh = 0; mesh < terrain.size(); ++mesh) {
        patches[mesh] = PlanCuts(*terrain[mesh], cuts[mesh], file.points);
        // An empty index list is PlanCuts' sign of too many vertices. All meshes are planned
        // before the first texture is made or mesh changed, so leaving here needs no undoing.
        if (patches[mesh] && patches[mesh]->indices.empty())
            return std::nullopt;
    }

    // The tiles read the terrain as it was loaded, so they are built before it is cut.
    std::vector<int> textures;
    for (const DetailTile& tile : file.tiles) {
        auto mesh = std::make_unique<VMesh>();
        BuildTileMesh(file, tile, terrain, *mesh);
        const Bytes dds = TileDdsImage(tile);
        // Variant and index together tell the tiles of a model apart: the fourth common tile ends
        // in "-0-3.dds".
        const int texture = makeTexture(dds, FormatText("%s-%d-%d.dds", modelName, tile.variant, tile.index));
        textures.push_back(texture);
        mesh->materialTexture = texture;
        mesh->textureWord = static_cast<uint32_t>(texture) & Prim::kTextureMask;
        mesh->stateFlags = kDetailTileFlags;
        mesh->flagsWord = mesh->textureWord | kDetailTileFlags;
        mesh->materialColour = kRgbMask;
        mesh->opacity = 1.0f;
        owner.meshes.push_back(std::move(mesh));
    }
    // Meshes without a patch had no cuts and stay as they are.
    for (size_t mesh = 0; mesh < terrain.size(); ++mesh) {
        if (patches[mesh])
            CommitPatch(*terrain[mesh], patches[mesh]->added, patches[mesh]->indices);
    }
    return textures;
}
