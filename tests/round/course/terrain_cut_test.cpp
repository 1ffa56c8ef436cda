// The detail tiles' file and patch, and the cup cut, on small hand-made meshes.
#include "round/course/cup_cut.h"
#include "round/course/detail_tiles.h"

#include "devkit/formats/course/detail_tile_writer.h"
#include "engine/model/frame/frame.h"
#include "engine/model/frame/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

/// A mesh of the given corners and triangles, normals up, colours and coordinates by vertex.
std::unique_ptr<VMesh> MakeMesh(const std::vector<Vec3>& positions, const std::vector<uint16_t>& indices,
                                const std::vector<uint32_t>& colours = {})
{
    auto mesh = std::make_unique<VMesh>();
    mesh->positions = SharedArray<Vec3>(std::span<const Vec3>(positions));
    mesh->normals = SharedArray<Vec3>(positions.size(), Vec3{0, 1, 0});
    mesh->baseColours = SharedArray<uint32_t>(positions.size(), 0xFF808080);
    for (size_t i = 0; i < colours.size(); ++i)
        mesh->baseColours[i] = colours[i];
    mesh->litColours.assign(mesh->baseColours.begin(), mesh->baseColours.end());
    mesh->uv = SharedArray<VTexCoord>(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        mesh->uv[i] = {positions[i].x / 100, positions[i].z / 100};
    mesh->indices = SharedArray<uint16_t>(std::span<const uint16_t>(indices));
    return mesh;
}

/// Ground-plane area of the triangles that face up (negative for those that face down), by the cross product.
float FlatArea(const VMesh& mesh)
{
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                   c = mesh.positions[mesh.indices[i + 2]];
        area += Vec3::Cross(c - b, a - b).y * 0.5f;
    }
    return area;
}

// Square of side 200 around the origin, two triangles facing up; its vertices have alphas 0x40 and 0xC0.
std::unique_ptr<VMesh> Square()
{
    return MakeMesh({{-100, 0, -100}, {-100, 0, 100}, {100, 0, -100}, {100, 0, 100}}, {0, 1, 2, 2, 1, 3},
                    {0x40112233, 0xC0112233, 0x40112233, 0xC0112233});
}

DetailTileContent SquareTiles()
{
    DetailTileContent content;
    content.meshShapes = {{4, 6}};
    content.points = {{0, 0, 0}, {-100, 0, 0}, {0, 0, -100}};
    content.coords = {{0, 0}, {1, 0}, {0, 1}};
    DetailTileSource tile;
    tile.blocks.assign(8, 0);
    // The corner (-100, -100) of the mesh and two points on the first triangle's sides: they cut that triangle.
    tile.triangles.push_back({0, 0, {0x8000, 1, 2}, {0, 1, 2}});
    // The same triangle again: it shares all three vertices, and its cut is the same cut.
    tile.triangles.push_back({0, 0, {0x8000, 1, 2}, {0, 1, 2}});
    content.common.push_back(tile);
    return content;
}

std::vector<DetailMeshShape> SquareShape()
{
    return {{4, 6}};
}

TEST(DetailTiles, RefusesFilesThatDoNotFitOrAreDamaged)
{
    const Bytes good = EncodeDetailTiles(SquareTiles());
    std::string error;
    ASSERT_TRUE(ReadDetailTiles(good, 0, SquareShape(), &error)) << error;

    const struct {
        const char* what;
        std::function<void(DetailTileContent&)> spoil;
    } cases[] = {
        {"one mesh too many",
         [](DetailTileContent& c) {
             c.meshShapes.push_back({3, 3});
         }},
        {"another index count", [](DetailTileContent& c) { c.meshShapes[0][1] = 9; }},
        {"no points and no coordinates",
         [](DetailTileContent& c) {
             c.points.clear();
             c.coords.clear();
             c.common.clear();
         }},
        {"a tile of width 0", [](DetailTileContent& c) { c.common[0].width = 0; }},
        {"an odd tile size", [](DetailTileContent& c) { c.common[0].height = 6; }},
        {"a tile over 4,096", [](DetailTileContent& c) { c.common[0].width = 8192; }},
        {"a wild source mesh", [](DetailTileContent& c) { c.common[0].triangles[0].sourceMesh = 1; }},
        {"a wild source triangle", [](DetailTileContent& c) { c.common[0].triangles[0].sourceTriangle = 2; }},
        {"a wild mesh vertex", [](DetailTileContent& c) { c.common[0].triangles[0].corners[0] = 0x8004; }},
        {"a wild point", [](DetailTileContent& c) { c.common[0].triangles[0].corners[1] = 3; }},
        {"a wild coordinate", [](DetailTileContent& c) { c.common[0].triangles[0].coords[2] = 3; }},
        {"a cut of a wild triangle",
         [](DetailTileContent& c) {
             c.commonCuts = {{{7, {0x8000, 1, 2}}}};
         }},
        {"a cut with a wild corner",
         [](DetailTileContent& c) {
             c.commonCuts = {{{0, {0x8000, 1, 9}}}};
         }},
        {"a point that is no number",
         [](DetailTileContent& c) { c.points[1].x = std::numeric_limits<float>::quiet_NaN(); }},
        {"an infinite texture coordinate",
         [](DetailTileContent& c) { c.coords[0][1] = std::numeric_limits<float>::infinity(); }},
    };
    for (const auto& c : cases) {
        DetailTileContent content = SquareTiles();
        c.spoil(content);
        const Bytes bytes = EncodeDetailTiles(content);
        error.clear();
        EXPECT_FALSE(ReadDetailTiles(bytes, 0, SquareShape(), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // Short DXT1 bytes, and a file cut anywhere.
    DetailTileContent shortPicture = SquareTiles();
    shortPicture.common[0].blocks.resize(7);
    EXPECT_FALSE(ReadDetailTiles(EncodeDetailTiles(shortPicture), 0, SquareShape(), nullptr));
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(ReadDetailTiles(ByteSpan(good).first(size), 0, SquareShape(), nullptr)) << size;
}

TEST(DetailTiles, ReadsTheBlockOfTheCourseVariantOnly)
{
    DetailTileContent content = SquareTiles();
    content.variant1 = {content.common[0]};
    content.variant2 = {content.common[0], content.common[0]};
    content.variant1Cuts = {{{1, {0x8001, 0x8003, 0x8002}}}};
    const Bytes bytes = EncodeDetailTiles(content);
    const struct {
        uint8_t kind;
        size_t tiles, cuts;
    } cases[] = {{0, 1, 0}, {1, 2, 1}, {2, 3, 0}};
    for (const auto& c : cases) {
        const auto file = ReadDetailTiles(bytes, c.kind, SquareShape(), nullptr);
        ASSERT_TRUE(file) << int(c.kind);
        EXPECT_EQ(file->tiles.size(), c.tiles) << int(c.kind);
        EXPECT_EQ(file->cuts[0].size(), c.cuts) << int(c.kind);
    }
    // Kinds beyond 2 carry no variant blocks or totals at all.
    DetailTileContent plain = SquareTiles();
    plain.courseKind = 3;
    EXPECT_TRUE(ReadDetailTiles(EncodeDetailTiles(plain), 3, SquareShape(), nullptr));
    EXPECT_FALSE(ReadDetailTiles(EncodeDetailTiles(plain), 0, SquareShape(), nullptr));
}

TEST(DetailTiles, BuildTileMeshesAndCutTheTerrainUnderThem)
{
    std::unique_ptr<VMesh> terrain = Square();
    std::vector<VMesh*> meshes{terrain.get()};
    VFrame owner;
    const auto file = ReadDetailTiles(EncodeDetailTiles(SquareTiles()), 0, SquareShape(), nullptr);
    ASSERT_TRUE(file);
    std::vector<std::string> names;
    const auto textures = ApplyDetailTiles(*file, meshes, owner, "land.pet", [&](ByteSpan dds, const std::string& n) {
        names.push_back(n);
        EXPECT_EQ(dds.size(), 128u + 8u);
        EXPECT_EQ(dds[84], 'D');
        return 17;
    });
    ASSERT_TRUE(textures);
    EXPECT_EQ(*textures, std::vector<int>{17});
    EXPECT_EQ(names, std::vector<std::string>{"land.pet-0-0.dds"});

    ASSERT_EQ(owner.meshes.size(), 1u);
    const VMesh& tile = *owner.meshes[0];
    EXPECT_EQ(tile.flagsWord, 17u | 0x21100000u);
    // Three vertices shared by both triangles; the mesh corner keeps its alpha, white; the points take the alpha
    // that the source triangle has there: (-100, 0) lies halfway between alphas 0x40 and 0xC0.
    ASSERT_EQ(tile.VertexCount(), 3u);
    EXPECT_EQ(tile.indices.size(), 6u);
    EXPECT_EQ(tile.baseColours[0], 0x40FFFFFFu);
    EXPECT_EQ(tile.baseColours[1], 0x80FFFFFFu);

    // The first terrain triangle is replaced by the tile's; the other stays, and the two new points are appended.
    EXPECT_EQ(terrain->VertexCount(), 6u);
    EXPECT_EQ(terrain->indices.size(), 6u);
    EXPECT_EQ(std::vector<uint16_t>(terrain->indices.begin(), terrain->indices.begin() + 3),
              (std::vector<uint16_t>{2, 1, 3}));
    EXPECT_EQ(terrain->positions[4], (Vec3{-100, 0, 0}));
    EXPECT_EQ(terrain->baseColours[4], 0x80112233u);
    EXPECT_FLOAT_EQ(terrain->uv[5].u, 0.0f);
    EXPECT_FLOAT_EQ(terrain->uv[5].v, -1.0f);
}

TEST(DetailTiles, DropsCutsRepeatedInTheSameTurnAndSortsThem)
{
    DetailTileContent content = SquareTiles();
    content.common.clear();
    // (a, b, c) then (b, c, a): one cut; (a, c, b) turns the other way and stays.
    content.commonCuts = {
        {{1, {0x8001, 0x8003, 0x8002}}, {1, {0x8003, 0x8002, 0x8001}}, {0, {0x8000, 0x8002, 0x8001}}}};
    std::unique_ptr<VMesh> terrain = Square();
    std::vector<VMesh*> meshes{terrain.get()};
    VFrame owner;
    const auto file = ReadDetailTiles(EncodeDetailTiles(content), 0, SquareShape(), nullptr);
    ASSERT_TRUE(file);
    ASSERT_TRUE(ApplyDetailTiles(*file, meshes, owner, "land.pet", [](ByteSpan, const std::string&) { return 1; }));
    EXPECT_EQ(std::vector<uint16_t>(terrain->indices.begin(), terrain->indices.end()),
              (std::vector<uint16_t>{0, 2, 1, 3, 2, 1}));
    EXPECT_EQ(terrain->VertexCount(), 4u);

    // A mesh without cuts keeps its arrays.
    DetailTileContent none = SquareTiles();
    for (auto& triangle : none.common[0].triangles)
        triangle.sourceTriangle = kNoSourceTriangle;
    std::unique_ptr<VMesh> untouched = Square();
    const uint16_t* before = untouched->indices.data();
    std::vector<VMesh*> single{untouched.get()};
    const auto plain = ReadDetailTiles(EncodeDetailTiles(none), 0, SquareShape(), nullptr);
    ASSERT_TRUE(plain);
    ASSERT_TRUE(ApplyDetailTiles(*plain, single, owner, "land.pet", [](ByteSpan, const std::string&) { return 1; }));
    EXPECT_EQ(untouched->indices.data(), before);
}

CupCutInput CupAt(Vec3 pin)
{
    CupCutInput input;
    input.pin = pin;
    input.ballRadius = 1.0f; // a hole of radius 3
    input.lightDirection = {0, -1, 0};
    return input;
}

float CirclePolygonArea(float radius, int points)
{
    return 0.5f * float(points) * radius * radius * std::sin(2 * kPi / float(points));
}

TEST(CupCut, ReplacesTheGreenUnderTheCircleAndSetsACupIntoIt)
{
    // One large triangle facing up, the pin well inside it.
    auto green = MakeMesh({{-50, 0, -50}, {-50, 0, 50}, {50, 0, -50}}, {0, 1, 2});
    const float before = FlatArea(*green);
    ASSERT_GT(before, 0);
    std::vector<VMesh*> meshes{green.get()};
    const std::unique_ptr<VMesh> cup = CutCupIntoTerrain(meshes, CupAt({-20, 0, -20}));
    ASSERT_TRUE(cup);
    // What is left covers the triangle less the 32-sided polygon, facing the same way, with no overlap.
    EXPECT_NEAR(FlatArea(*green), before - CirclePolygonArea(3, 32), 0.01f);
    // 33 circle points: 32 wall quads and the floor.
    EXPECT_EQ(cup->VertexCount(), 2u * 33 + 4);
    EXPECT_EQ(cup->indices.size(), 6u * 33);
    EXPECT_FLOAT_EQ(cup->positions[1].y, -1.0f);
    EXPECT_FLOAT_EQ(cup->positions[0].x, -17.0f);
    EXPECT_FLOAT_EQ(cup->uv[2 * 32].u, 3.0f);
    // A sun straight overhead lights no wall: the walls take the ambient colour.
    EXPECT_EQ(cup->baseColours[0], 0xFF808080u);
}

TEST(CupCut, FollowsTheGroundAcrossTriangleSides)
{
    // A slope of two triangles whose shared side runs under the pin.
    auto green = MakeMesh({{-50, 0, -50}, {-50, 0, 50}, {50, 10, -50}, {50, 10, 50}}, {0, 1, 2, 2, 1, 3});
    const float before = FlatArea(*green);
    std::vector<VMesh*> meshes{green.get()};
    const std::unique_ptr<VMesh> cup = CutCupIntoTerrain(meshes, CupAt({1, 5, 0}));
    ASSERT_TRUE(cup);
    EXPECT_NEAR(FlatArea(*green), before - CirclePolygonArea(3, 32), 0.05f);
    // Two crossings of the shared side add two wall points, and each wall point lies on the ground.
    const size_t points = (cup->VertexCount() - 4) / 2;
    EXPECT_EQ(points, 35u);
    for (size_t i = 0; i < points; ++i) {
        const Vec3 top = cup->positions[2 * i];
        EXPECT_NEAR(top.y, (top.x + 50) * 0.1f, 0.001f) << i;
    }
}

TEST(CupCut, CutsAroundACornerThatTheCircleHolds)
{
    // Four triangles fanned around the pin's corner: each keeps its part outside the circle.
    auto green = MakeMesh({{0, 0, 0}, {-40, 0, -40}, {-40, 0, 40}, {40, 0, 40}, {40, 0, -40}},
                          {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1});
    const float before = FlatArea(*green);
    std::vector<VMesh*> meshes{green.get()};
    ASSERT_TRUE(CutCupIntoTerrain(meshes, CupAt({0.5f, 0, 0.25f})));
    EXPECT_NEAR(FlatArea(*green), before - CirclePolygonArea(3, 32), 0.05f);
    for (size_t i = 0; i < green->indices.size(); ++i)
        EXPECT_NE(green->indices[i], 0) << "the corner inside the circle is used at " << i;
}

TEST(CupCut, LeavesTheTerrainWhenNothingCanBeCut)
{
    const struct {
        const char* what;
        std::vector<Vec3> corners;
        CupCutInput input;
    } cases[] = {
        {"a triangle facing down", {{-50, 0, -50}, {50, 0, -50}, {-50, 0, 50}}, CupAt({-20, 0, -20})},
        {"a wall", {{-50, 0, 0}, {-50, 50, 0}, {50, 0, 0}}, CupAt({0, 10, 0})},
        {"a pin off the green", {{-50, 0, -50}, {-50, 0, 50}, {50, 0, -50}}, CupAt({500, 0, 500})},
        {"a flattened placement",
         {{-50, 0, -50}, {-50, 0, 50}, {50, 0, -50}},
         [] {
             CupCutInput input = CupAt({-20, 0, -20});
             input.terrainWorld.yAxis = {};
             return input;
         }()},
    };
    for (const auto& c : cases) {
        auto mesh = MakeMesh(c.corners, {0, 1, 2});
        std::vector<VMesh*> meshes{mesh.get()};
        EXPECT_FALSE(CutCupIntoTerrain(meshes, c.input)) << c.what;
        EXPECT_EQ(mesh->indices.size(), 3u) << c.what;
        EXPECT_EQ(mesh->VertexCount(), 3u) << c.what;
    }
}

} // namespace
