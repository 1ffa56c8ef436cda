/*
 * Builds meshes from loose triangles and checks how vertices are merged, sorted and stored, and
 * what copying, wearing, merging and welding do to them. Corners are given in the space of the
 * whole model, while a mesh keeps each vertex in the space of the frame it is bound to, so an x of
 * 11 on the arm is stored as 1. Meshes of copies and parts can share data with their source.
 * Several tests therefore change or destroy one side and then look at the other.
 */
#include "near.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class Meshes : public testing::Test {
protected:
    std::unique_ptr<VFrame> root = MakeRoot("root");
    // The reference is taken from the root, which has to be declared first.
    VFrame& arm = AddChild(*root, "arm", Matrix43::Translation({10, 0, 0}));
    TestGeometry geometry;
};

TEST_F(Meshes, CornersShareAVertexOnlyWithinTheTolerances)
{
    // On the border between two cells of the search grid.
    const Vec3 at = {1.0f / 2048, 0, 0};
    // Two positions merge at a distance of 0.000005 but not at 0.00002, and two normals at a
    // difference of 0.0005 but not at 0.002. Texture coordinate, seam and frame have to be equal,
    // where -0 equals 0. NaN matches nothing and keeps its own vertex.
    const struct {
        const char* what;
        TestCorner other;
        bool shared;
    } cases[] = {
        {"across a cell border", {at - Vec3{0.000005f, 0, 0}, root.get()}, true},
        {"apart", {at + Vec3{0.00002f, 0, 0}, root.get()}, false},
        {"like normals", {.position = at, .frame = root.get(), .normal = {0.0005f, 0, -1}}, true},
        {"unlike normals", {.position = at, .frame = root.get(), .normal = {0.002f, 0, -1}}, false},
        {"negative zero", {.position = at, .frame = root.get(), .uv = {-0.0f, 0}}, true},
        {"other uv", {.position = at, .frame = root.get(), .uv = {0.5f, 0}}, false},
        {"other seam", {.position = at, .frame = root.get(), .seamValue = 2}, false},
        {"other frame", {at, &arm}, false},
        {"not a number", {{NAN, 0, 0}, root.get()}, false},
    };
    for (const auto& c : cases) {
        TestGeometry pair;
        pair.AddTriangle({{{at, root.get()}, c.other, {{5, 5, 5}, root.get()}}});
        pair.BuildInto(*root);
        EXPECT_EQ(root->meshes.at(0)->VertexCount(), c.shared ? 2u : 3u) << c.what;
    }
}

TEST_F(Meshes, VerticesAreSortedByClassAndStoredInTheirFramesSpaces)
{
    geometry.AddTriangle({{{{11, 0, 0}, &arm},
                           {.position = {1, 0, 0}, .frame = root.get(), .uv = {1, 1}},
                           {{12, 0, 0}, &arm, {{51, &arm}, {204, root.get()}}}}},
                         {.name = {}, .rect = {0.5f, 0, 0.25f, 0.5f}});
    geometry.BuildInto(*root);

    EXPECT_TRUE(arm.meshes.empty()) << "a face between two bones belongs to the upper one";
    EXPECT_TRUE(root->HasFlag(FrameFlag::kSkinned));
    const VMesh& mesh = *root->meshes.at(0);
    // Weighted vertices come first, then those bound to another frame, then the mesh's own. The
    // third corner therefore becomes vertex 0, the first 1 and the second 2.
    EXPECT_THAT(std::span(mesh.indices), ElementsAre(1, 2, 0));
    EXPECT_EQ(mesh.weightedCount, 1u);
    // The count includes the weighted vertex: vertices 0 and 1 are bound, and from 2 on they are
    // the mesh's own.
    EXPECT_EQ(mesh.boundCount, 2u);
    EXPECT_THAT(std::span(mesh.positions), ElementsAre(Vec3{2, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 0, 0}));
    // A weighted vertex is stored once for each influence, in that bone's space: 12 - 10 = 2 for
    // the arm and 12 for the root. Its weights are 51 / 255 = 0.2 and 204 / 255 = 0.8.
    EXPECT_THAT(std::span(mesh.influencePositions), ElementsAre(Vec3{2, 0, 0}, Vec3{12, 0, 0}));
    EXPECT_THAT(std::span(mesh.weights), ElementsAre(0.2f, 0.8f));
    // The rectangle gives an offset and a size: 0.5 + 1 * 0.25 = 0.75 and 0 + 1 * 0.5 = 0.5.
    EXPECT_EQ(mesh.uv[2], (VTexCoord{0.75f, 0.5f}));
}

TEST_F(Meshes, EachTextureAndGroupGetsAMeshWithTheLastFirst)
{
    const std::pair<int, uint8_t> keys[] = {{5, 0}, {6, 0}, {5, 0}, {5, 3}};
    for (const auto& [texture, group] : keys)
        geometry.AddSquare(*root, {}, 1, {.name = {}, .texture = texture, .rect = {}, .groupId = group});
    geometry.BuildInto(*root);

    ASSERT_EQ(root->meshes.size(), 3u);
    EXPECT_THAT(root->CollectMeshesByGroup(3), ElementsAre(root->meshes[0].get()));
    EXPECT_EQ(root->meshes[1]->materialTexture, 6);
    // The first and third squares have the same key and share this mesh, with 2 * 6 indices.
    EXPECT_EQ(root->meshes[2]->indices.size(), 12u);

    const std::unique_ptr<VFrame> copy = root->Clone();
    EXPECT_NE(copy->meshes[0]->uv.data(), root->meshes[0]->uv.data()) << "a group's coordinates change";
    EXPECT_EQ(copy->meshes[1]->uv.data(), root->meshes[1]->uv.data());
}

TEST_F(Meshes, ACopyIsAsSeeThroughAsItsSourceButAWornPartIsSolid)
{
    geometry.AddSquare(*root, {}, 1, {.name = {}, .colour = 0x33FFFFFF, .rect = {}});
    geometry.BuildInto(*root);
    // The opacity comes from the top byte of the colour, 0x33 / 255 = 0.2. A part starts at 1
    // whatever its source has.
    EXPECT_EQ(root->Clone()->meshes.at(0)->opacity, 0.2f);
    EXPECT_EQ(root->ClonePartFrame(*root, 0, 0, {}).meshes.at(0)->opacity, 1);
}

TEST_F(Meshes, TooManyVerticesFailTheBuild)
{
    // One square more than fits: all have the same material, so they can't be spread over several
    // meshes.
    for (size_t i = 0; i < kMaxMeshVertices / 4 + 1; ++i)
        geometry.AddSquare(*root, {0, 0, float(i)}, 1);
    EXPECT_FALSE(geometry.BuildInto(*root));
}

TEST_F(Meshes, APartOutlivesItsModelAndBorrowsTheBodysColours)
{
    geometry.AddSquare(arm, {10, 0, 0}, 1);
    geometry.BuildInto(*root);

    auto sleeve = MakeRoot("sleeve");
    VFrame& partArm = AddChild(*sleeve, "arm", arm.GetRestLocal());
    VFrame& unknown = AddChild(partArm, "cuff");
    TestGeometry cloth;
    cloth.AddTriangle({{{{11, 1, 0}, &partArm}, {{11, 5, 0}, &partArm}, {{15, 1, 0}, &unknown}}},
                      {.name = {}, .texture = 4, .rect = {}});
    sleeve->BuildPartMeshes(cloth.vertices, cloth.faces);

    VFrame& worn = root->ClonePartFrame(*sleeve, 9, 4, {});
    // Binding comes before the colours are linked, and both before the part's source is destroyed.
    worn.RebindBones(*root, false);
    worn.LinkSharedColours(false);
    sleeve.reset();

    const VMesh& mesh = *worn.meshes.at(0);
    EXPECT_EQ(Prim::Texture(mesh.flagsWord), 9);
    // The body has no "cuff", so that vertex goes to the nearest frame above it that the body does
    // have, the arm.
    EXPECT_THAT(mesh.boundFrames, testing::Each(&arm));
    EXPECT_TRUE(Near(mesh.positions[1], {1, 5, 0}));
    arm.meshes[0]->litColours[2] = 0xFF123456;
    // The first corner coincides with a corner of the body's square and reads the body's colour at
    // the time of drawing. The second, at (11, 5, 0), meets no vertex there and keeps its own
    // white.
    EXPECT_EQ(mesh.DrawnColour(0), 0xFF123456);
    EXPECT_EQ(mesh.DrawnColour(1), 0xFFFFFFFF);
}

TEST_F(Meshes, MergingLeavesEveryVertexWhereItWas)
{
    VFrame& hand = AddChild(arm, "hand", Matrix43::Translation({0, 4, 0}));
    geometry.AddTriangle({{{{10, 0, 0}, &arm}, {{11, 0, 0}, &arm}, {{10, 6, 0}, &hand}}});
    geometry.BuildInto(*root);
    const std::unique_ptr<VFrame> copy = root->Clone();
    copy->RebindBones(*copy, true);
    copy->UpdateTransforms({}, nullptr, 1, 0);

    // Moves the arm's meshes to the root, which changes the space their vertices are stored in.
    // The copy must not notice, and the loop below measures both trees.
    root->MergeMeshes(arm, *root);
    EXPECT_TRUE(arm.meshes.empty());
    for (const VFrame* tree : {root.get(), copy.get()}) {
        BoundingBox box;
        tree->ExpandBounds(box);
        EXPECT_TRUE(Near(box.max, {11, 6, 0}));
    }
}

TEST_F(Meshes, MergingTurnsTheNormalsAndMovesTheCentre)
{
    VFrame& turned = AddChild(arm, "turned", Matrix43::Rotation(Axis::Y, kPi / 2));
    geometry.AddSquare(turned, {10, 0, 3}, 1);
    geometry.BuildInto(*root);
    const std::unique_ptr<VFrame> copy = root->Clone();

    root->MergeMeshes(turned, *root);
    // In the turned frame the normal lies along x. Moved to the root it must point along -z again,
    // while the copy, checked last, still has the turned one.
    EXPECT_TRUE(Near(root->meshes.at(0)->normals[0], {0, 0, -1}));
    EXPECT_TRUE(Near(root->meshes.at(0)->centre, {10, 0, 3}));
    EXPECT_NEAR(copy->FindByName("turned")->meshes.at(0)->normals[0].z, 0, 0.001);
}

TEST_F(Meshes, WeldingGivesBothSidesOfASeamOneNormal)
{
    VFrame& turned = AddChild(*root, "turned", Matrix43::Rotation(Axis::Z, kPi / 2));
    const auto wear = [&](const Vec3& normal) -> VFrame& {
        auto part = MakeRoot("part");
        TestGeometry cloth;
        // The first two corners are one point, split by their texture coordinates. The third is on no seam.
        cloth.AddTriangle({{{{0, 0, 0}, root.get(), {{128, root.get()}, {127, &turned}}, normal, {0, 0}, 2},
                            {{0, 0, 0}, root.get(), {}, normal, {1, 0}, 2},
                            {{0, 1, 0}, root.get(), {}, normal}}});
        part->BuildPartMeshes(cloth.vertices, cloth.faces);
        return root->ClonePartFrame(*part, 0, 0, {});
    };
    VFrame& shirt = wear({1, 0, 0});
    VFrame& trousers = wear({0, 1, 0});

    // One call changes both parts. Their normals (1, 0, 0) and (0, 1, 0) add up to (1, 1, 0),
    // which has length one after scaling by the square root of 0.5.
    trousers.WeldSeamNormals(shirt);
    const float diagonal = std::sqrt(0.5f);
    for (VFrame* part : {&shirt, &trousers}) {
        part->FinishSeamNormals();
        const VMesh& mesh = *part->meshes.at(0);
        EXPECT_TRUE(Near(mesh.seamNormals[0], {diagonal, diagonal, 0}));
        EXPECT_TRUE(Near(mesh.seamNormals[1], {diagonal, diagonal, 0}));
        EXPECT_TRUE(Near(mesh.seamNormals[2], mesh.normals[2]));
        // The second influence keeps the welded normal in the space of the frame turned by 90
        // degrees, where (d, d, 0) reads (d, -d, 0).
        EXPECT_TRUE(Near(mesh.seamInfluenceNormals[1], {diagonal, -diagonal, 0}));
    }
}

} // namespace
