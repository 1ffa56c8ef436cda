/*
 * Finds a land's green, tee and fairway meshes by words in their texture names and lays detail
 * over them: painted tiles for the first two, triangle cuts for the third. The helpers append to
 * the coordinate and point lists of one shared content and hand out indices into them, so each
 * takes its starting index before it appends. Meshes are numbered by their place in the terrain's
 * loaded order throughout. The filled content is encoded as the last step.
 */
#include "devkit/courses/detail_tiles_source.h"

#include "devkit/courses/terrain.h"
#include "devkit/formats/course/detail_tile_writer.h"
#include "devkit/formats/dxt1_writer.h"

#include <algorithm>
#include <functional>

namespace {

constexpr uint32_t kTileSize = 64;
// Added to a mesh's vertex number to tell it from an index into the content's own points: vertex 5
// becomes 0x8005, while point 5 stays 5.
constexpr uint16_t kMeshVertex = 0x8000;

Bytes Picture(const std::function<uint32_t(uint32_t x, uint32_t y)>& paint)
{
    std::vector<uint32_t> pixels(kTileSize * kTileSize);
    for (uint32_t y = 0; y < kTileSize; ++y)
        for (uint32_t x = 0; x < kTileSize; ++x)
            pixels[y * kTileSize + x] = paint(x, y);
    return EncodeDxt1(pixels, kTileSize, kTileSize);
}

// Matches any part of the texture name and takes the first mesh that fits, so the order of the
// loaded meshes decides between two; -1 means none.
int MeshOf(const std::vector<Terrain::LoadedMesh>& meshes, std::string_view word)
{
    for (size_t i = 0; i < meshes.size(); ++i)
        if (meshes[i].texture.find(word) != std::string::npos)
            return int(i);
    return -1;
}

/// A tile over every triangle of a mesh, its texture laid flat over the mesh's box.
DetailTileSource TileOver(const Terrain::LoadedMesh& mesh, uint8_t meshIndex, bool cuts, DetailTileContent& content,
                          Bytes picture)
{
    // Starts at a real vertex, so the mesh must have one; a loaded mesh exists because some face
    // uses its texture.
    BoundingBox box{mesh.positions[0], mesh.positions[0]};
    for (const Vec3& p : mesh.positions)
        box.Include(p);
    const auto first = static_cast<uint16_t>(content.coords.size());
    // One coordinate per vertex, in vertex order, so vertex 5 has its own at first + 5. In a box
    // from x 100 to 300, x 150 gives 0.25. The floor of 1 keeps a box without width from dividing
    // by zero.
    for (const Vec3& p : mesh.positions)
        content.coords.push_back({(p.x - box.min.x) / std::max(box.max.x - box.min.x, 1.0f),
                                  (p.z - box.min.z) / std::max(box.max.z - box.min.z, 1.0f)});
    DetailTileSource tile{kTileSize, kTileSize, std::move(picture), {}};
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        DetailTriangleSource triangle{meshIndex, cuts ? uint16_t(t / 3) : uint16_t(0xFFFF), {}, {}};
        for (size_t k = 0; k < 3; ++k) {
            triangle.corners[k] = uint16_t(kMeshVertex + mesh.indices[t + k]);
            triangle.coords[k] = uint16_t(first + mesh.indices[t + k]);
        }
        tile.triangles.push_back(triangle);
    }
    return tile;
}

/// Three cuts that split a triangle at its middle, which joins the point list.
std::vector<DetailCutSource> SplitAtMiddle(const Terrain::LoadedMesh& mesh, size_t triangle, DetailTileContent& content)
{
    const uint16_t a = mesh.indices[triangle * 3], b = mesh.indices[triangle * 3 + 1],
                   c = mesh.indices[triangle * 3 + 2];
    const auto middle = static_cast<uint16_t>(content.points.size());
    content.points.push_back((mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f);
    const auto v = [](uint16_t i) { return uint16_t(kMeshVertex + i); };
    const auto t = uint16_t(triangle);
    // The pieces run a-b, b-c and c-a, each closed by the middle, so they keep the triangle's
    // winding and together fill it.
    return {{t, {v(a), v(b), middle}}, {t, {v(b), v(c), middle}}, {t, {v(c), v(a), middle}}};
}

} // namespace

Bytes DetailTilesFor(const Terrain& terrain)
{
    const std::vector<Terrain::LoadedMesh> meshes = terrain.LoadedMeshes();
    const int green = MeshOf(meshes, "green"), tee = MeshOf(meshes, "tee"), fairway = MeshOf(meshes, "fairway");
    // The mesh number is narrowed to eight bits for the tiles, hence the limit.
    if (green < 0 || meshes.size() > 255)
        return {};
    DetailTileContent content;
    for (const auto& mesh : meshes)
        content.meshShapes.push_back({uint32_t(mesh.positions.size()), uint32_t(mesh.indices.size())});
    // One list of cuts per mesh, so a mesh number indexes them directly; those not filled below
    // stay empty.
    content.commonCuts.resize(meshes.size());
    content.variant1Cuts.resize(meshes.size());
    content.variant2Cuts.resize(meshes.size());

    // Mown stripes across the green, multiplied onto it.
    content.common.push_back(
        TileOver(meshes[size_t(green)], uint8_t(green), true, content,
                 Picture([](uint32_t x, uint32_t) { return (x / 8) % 2 ? 0xFFD8D8D8u : 0xFFFFFFFFu; })));
    if (tee >= 0) {
        content.variant1.push_back(TileOver(
            meshes[size_t(tee)], uint8_t(tee), false, content,
            Picture([](uint32_t x, uint32_t y) { return ((x / 16) + (y / 16)) % 2 ? 0xFFC0C0C0u : 0xFFFFFFFFu; })));
        content.variant2.push_back(
            TileOver(meshes[size_t(tee)], uint8_t(tee), false, content,
                     Picture([](uint32_t, uint32_t y) { return (y / 16) % 2 ? 0xFFB0B0B0u : 0xFFFFFFFFu; })));
    }
    // Nine indices are three triangles: the common cuts take the first and each variant one of the
    // others.
    if (fairway >= 0 && meshes[size_t(fairway)].indices.size() >= 9) {
        const auto& mesh = meshes[size_t(fairway)];
        content.commonCuts[size_t(fairway)] = SplitAtMiddle(mesh, 0, content);
        content.variant1Cuts[size_t(fairway)] = SplitAtMiddle(mesh, 1, content);
        content.variant2Cuts[size_t(fairway)] = SplitAtMiddle(mesh, 2, content);
    }
    if (content.points.empty())
        content.points.push_back({});
    return EncodeDetailTiles(content);
}
