/*
 * Drives soft bodies, in which mesh vertices act as particles joined by springs, from the building
 * of the springs to the drawn picture. Small meshes come either from triangles placed through
 * frames or from fans written out by hand. On the model path the order matters: the model adopts
 * the frames, MakeSoftFrame gives a named frame its body, and UpdateSoftFrames then advances the
 * particles by a time step under a given pull. Vertices that other frames move stay pinned, while
 * the free ones follow springs and pull. The last test takes the same path and then samples
 * pixels.
 */
#include "engine/core/devices/draw_state.h"
#include "engine/model/model.h"
#include "engine/model/soft/soft_body.h"
#include "support/engine/engine_rig.h"
#include "support/frames/frame_fixtures.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>

namespace {

/// A model whose frames the test puts together.
class TestModel : public VModel {
public:
    using VModel::AdoptFrames;
};

/// A square grid of cells cut along the same diagonal, from `origin` down and to the right in the model. Its top row (y
/// = 0) belongs to `holder`, a child of `cloth`, when there is one.
void AddGrid(TestGeometry& geometry, VFrame& cloth, VFrame* holder, int cells, float step,
             const VMaterial& material = {}, const Vec3& origin = {})
{
    // Corners are made afresh for each triangle that uses them, so neighbouring cells share
    // vertices only once the build has merged equal corners: a 2 by 2 grid ends with 9 vertices,
    // though its 8 triangles pass in 24 corners.
    const auto corner = [&](int i, int j) {
        TestCorner c{origin + Vec3{static_cast<float>(i) * step, -static_cast<float>(j) * step, 0}, &cloth};
        c.uv = {static_cast<float>(i) / static_cast<float>(cells), static_cast<float>(j) / static_cast<float>(cells)};
        // Changing the frame of the top row alone makes those vertices move with `holder`, which
        // is what pins them once `cloth` turns soft.
        if (holder && j == 0)
            c.frame = holder;
        return c;
    };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // Both triangles of a cell run through (i, j) and (i + 1, j + 1). The spring counts in
            // the tests depend on this cut, since it decides which corners gain a diagonal
            // neighbour.
            geometry.AddTriangle({corner(i, j), corner(i + 1, j), corner(i + 1, j + 1)}, material);
            geometry.AddTriangle({corner(i, j), corner(i + 1, j + 1), corner(i, j + 1)}, material);
        }
}

/// The vertex of a mesh of `frame` that lies at a place of the model.
size_t FindVertex(const VFrame& frame, const VMesh& mesh, const Vec3& position)
{
    // Mesh positions are local to the frame, so they go through its world matrix before the
    // comparison. The matrices must therefore be up to date. Where several vertices share a place,
    // the lowest index wins.
    for (size_t i = 0; i < mesh.VertexCount(); ++i)
        if ((frame.world.TransformPoint(mesh.positions[i]) - position).Length() < 1e-4f)
            return i;
    // This failure doesn't stop the test, so the caller carries on with vertex 0 and later checks
    // may fail as a consequence.
    ADD_FAILURE() << "no vertex there";
    return 0;
}

// Copies out one vertex's springs, which lie in a row in the body's shared list and end at a kEnd
// entry. Call it for free vertices only: a pinned one has the start -1, which the cast would turn
// into a huge index.
std::vector<VSoftBody::Spring> SpringsOf(const VSoftBody& body, size_t vertex)
{
    std::vector<VSoftBody::Spring> springs;
    for (auto s = static_cast<size_t>(body.SpringStart(vertex)); body.Springs()[s].vertex != VSoftBody::kEnd; ++s)
        springs.push_back(body.Springs()[s]);
    return springs;
}

class SoftBodies : public testing::Test {
protected:
    // Builds the grid and hands it to the model, ready for MakeSoftFrame. With `held`, the top row
    // belongs to `pin`; without it, every vertex belongs to `cloth` and is free.
    VModel& Model(int cells, bool held)
    {
        // Both frames are shifted away from the origin, so a local position mistaken for a world
        // position shows up as a wrong number.
        root = MakeRoot("root", Matrix43::Translation({5, 0, 0}));
        cloth = &AddChild(*root, "cloth", Matrix43::Translation({0, 2, 0}));
        VFrame& pin = AddChild(*cloth, "pin");
        TestGeometry geometry;
        AddGrid(geometry, *cloth, held ? &pin : nullptr, cells, 1.0f);
        // An ASSERT can't be used here, as it returns without a value and this function has to
        // return the model.
        EXPECT_TRUE(geometry.BuildInto(*root));
        // World matrices are worked out before the model takes the frames, because FindVertex and
        // the particles' starting places depend on them.
        root->UpdateTransforms({}, nullptr, 1, 0);
        model.AdoptFrames(std::move(root));
        return model;
    }

    // Empty once Model() has moved the tree into `model`. `cloth` stays valid after that, as the
    // frames themselves don't move, but it owns nothing.
    std::unique_ptr<VFrame> root;
    VFrame* cloth = nullptr;
    TestModel model;
};

TEST_F(SoftBodies, GridVerticesAreTiedToTheirSixNeighboursAtTheirDistances)
{
    Model(2, false);
    ASSERT_TRUE(model.MakeSoftFrame("cloth"));
    EXPECT_TRUE(cloth->HasFlag(FrameFlag::kSoftBody));
    const VSoftBody& body = *cloth->softBody;
    const VMesh& mesh = *cloth->meshes.at(0);
    ASSERT_EQ(body.VertexCount(), 9u);

    // The centre touches four neighbours along the grid lines at distance 1 and two along the cut
    // at the square root of 2. The two corners of the other diagonal share no triangle with it and
    // give no spring.
    const std::vector<VSoftBody::Spring> centre = SpringsOf(body, FindVertex(*cloth, mesh, {1, -1, 0}));
    ASSERT_EQ(centre.size(), 6u);
    std::vector<float> lengths;
    for (const auto& spring : centre)
        lengths.push_back(spring.restLength);
    const float diagonal = std::sqrt(2.0f);
    EXPECT_THAT(lengths,
                testing::UnorderedElementsAre(1, 1, 1, 1, testing::FloatEq(diagonal), testing::FloatEq(diagonal)));
    EXPECT_EQ(SpringsOf(body, FindVertex(*cloth, mesh, {0, 0, 0})).size(), 3u) << "a corner on the cut diagonal";
    // This corner lies off the cut, in a single triangle, so it meets just (1, 0, 0) and (2, -1,
    // 0).
    EXPECT_EQ(SpringsOf(body, FindVertex(*cloth, mesh, {2, 0, 0})).size(), 2u);

    // The particles start in the world, where the frame's matrix puts them.
    const Vec3 particle = body.Positions()[FindVertex(*cloth, mesh, {1, -1, 0})];
    EXPECT_NEAR(particle.x, 1, 1e-5);
    EXPECT_NEAR(particle.y, -1, 1e-5);
}

TEST_F(SoftBodies, ABodyAtRestStaysAtRestAndPinnedVerticesNeverMove)
{
    Model(3, true);
    ASSERT_TRUE(model.MakeSoftFrame("cloth"));
    const VSoftBody& body = *cloth->softBody;
    // Taken as a copy, because Positions() shows the body's own particles, which the steps below
    // change.
    const std::vector<Vec3> start(body.Positions().begin(), body.Positions().end());

    // Without a pull, the result has to match to the last bit: springs at their rest length must
    // add exactly nothing, not merely something small.
    model.UpdateSoftFrames(0.1f, {});
    EXPECT_THAT(std::vector<Vec3>(body.Positions().begin(), body.Positions().end()), testing::ContainerEq(start));

    for (int i = 0; i < 20; ++i)
        model.UpdateSoftFrames(0.05f, {0, -10, 0});
    const VMesh& mesh = *cloth->meshes.at(0);
    // Three cells make four vertices in the top row, all moved by `pin`. The loop relies on the
    // mesh listing such bound vertices first, so that an index below boundCount means pinned.
    ASSERT_EQ(mesh.boundCount, 4u) << "the top row is held by the root";
    for (size_t v = 0; v < body.VertexCount(); ++v) {
        if (v < mesh.boundCount) {
            // The start -1 marks a vertex without a spring list.
            EXPECT_EQ(body.SpringStart(v), -1);
            EXPECT_EQ(body.Positions()[v], start[v]);
            EXPECT_EQ(body.Velocities()[v], Vec3{});
        } else {
            EXPECT_LT(body.Positions()[v].y, start[v].y) << "vertex " << v << " falls";
            EXPECT_TRUE(std::isfinite(body.Positions()[v].y));
        }
    }

    // A reset works from the frame again and must give the very positions the body began with,
    // however far the cloth has fallen.
    cloth->softBody->ResetPositions(*cloth);
    EXPECT_THAT(std::vector<Vec3>(body.Positions().begin(), body.Positions().end()), testing::ContainerEq(start));
}

TEST_F(SoftBodies, AFrameMovedOnlyByOthersIsWhollyPinned)
{
    root = MakeRoot("root");
    VFrame& arm = AddChild(*root, "arm");
    VFrame& other = AddChild(*root, "other");
    // The blend names `arm` and `other` but not `root`, which owns the mesh. From the body's side
    // each vertex is thus moved by someone else, and none is left free.
    const std::vector<VLoadInfluence> blend = {{128, &arm}, {127, &other}};
    TestGeometry geometry;
    geometry.AddTriangle({TestCorner{{0, 0, 0}, root.get(), blend}, TestCorner{{1, 0, 0}, root.get(), blend},
                          TestCorner{{0, 1, 0}, root.get(), blend}});
    ASSERT_TRUE(geometry.BuildInto(*root));
    model.AdoptFrames(std::move(root));
    // `root` has been moved from, so the frame is looked up again by name.
    VFrame* const owner = model.FindFrame("root");
    // `other` has no mesh of its own and still counts as made. Taking it before `root` tells the
    // order of making apart from the order of the tree, where `root` comes first.
    ASSERT_TRUE(model.MakeSoftFrame("other"));
    ASSERT_TRUE(model.MakeSoftFrame("root"));
    EXPECT_THAT(model.SoftFrames(), testing::ElementsAre(model.FindFrame("other"), owner)) << "in the order made";
    EXPECT_FALSE(model.MakeSoftFrame("nobody"));

    const VSoftBody& body = *owner->softBody;
    const std::vector<Vec3> start(body.Positions().begin(), body.Positions().end());
    for (int i = 0; i < 5; ++i)
        model.UpdateSoftFrames(0.1f, {3, 4, 5});
    for (size_t v = 0; v < body.VertexCount(); ++v)
        EXPECT_EQ(body.Positions()[v], start[v]);
}

/// A fan of triangles around a centre vertex, as a mesh made by hand.
VMesh Fan(int blades, float radius)
{
    // Vertex 0 is the centre and 1 to `blades` form the rim. The modulo closes the fan: with 20
    // blades the last triangle is 0, 20, 1. No vertex is marked as bound, so a body built from a
    // fan has springs for all of them.
    VMesh mesh;
    std::vector<Vec3> positions = {{0, 0, 0}};
    std::vector<uint16_t> indices;
    for (int i = 0; i < blades; ++i) {
        const float angle = static_cast<float>(i) * 2 * kPi / static_cast<float>(blades);
        positions.push_back({radius * std::cos(angle), radius * std::sin(angle), 0});
        indices.insert(indices.end(), {0, static_cast<uint16_t>(1 + i), static_cast<uint16_t>(1 + (i + 1) % blades)});
    }
    mesh.positions = SharedArray<Vec3>(std::span<const Vec3>(positions));
    mesh.indices = SharedArray<uint16_t>(std::span<const uint16_t>(indices));
    return mesh;
}

TEST(SoftBodyNeighbours, AVertexKeepsAtMostSixteenAndCountsTheirSprings)
{
    const VMesh mesh = Fan(20, 2);
    // With a null buffer the call just counts. Of the centre's 20 neighbours 16 are kept, and the
    // end mark makes 17, which is the room a caller has to provide.
    EXPECT_EQ(VSoftBody::CollectNeighbours(0, mesh, nullptr, 0), 17u);
    std::vector<VSoftBody::Spring> springs(17);
    EXPECT_EQ(VSoftBody::CollectNeighbours(0, mesh, springs.data(), 100), 17u);
    for (int i = 0; i < 16; ++i) {
        // The first triangle brings in vertices 1 and 2, and each later one adds a new rim vertex,
        // so entry i is vertex 1 + i, plus the base of 100.
        EXPECT_EQ(springs[i].vertex, 101 + i) << "in the order found, offset by the base";
        EXPECT_FLOAT_EQ(springs[i].restLength, 2);
    }
    EXPECT_EQ(springs[16].vertex, VSoftBody::kEnd);
    EXPECT_EQ(VSoftBody::CollectNeighbours(5, mesh, nullptr, 0), 4u) << "a rim vertex: the centre and two others";
}

TEST(SoftBodyNeighbours, TheBodysSpringsAreThoseOfEachVertexsWalkOverAllTriangles)
{
    // A fan past the neighbour limit, then triangles out of order, one holding a corner twice.
    VMesh fan = Fan(20, 2);
    std::vector<uint16_t> indices(fan.indices.begin(), fan.indices.end());
    // Five triangles: 7 3 1, 0 0 5, 12 4 9, 5 5 5 and 2 20 11. They link vertices across the fan
    // and repeat corners, while every index stays within the fan's 21 vertices.
    indices.insert(indices.end(), {7, 3, 1, 0, 0, 5, 12, 4, 9, 5, 5, 5, 2, 20, 11});
    fan.indices = SharedArray<uint16_t>(std::span<const uint16_t>(indices));
    VFrame frame;
    frame.meshes.push_back(std::make_unique<VMesh>(Fan(5, 1)));
    frame.meshes.push_back(std::make_unique<VMesh>(std::move(fan)));
    VSoftBody body;
    body.Build(frame);

    // Springs name vertices by their number in the whole body, so the second mesh starts at 6,
    // after the centre and five rim vertices of the first.
    size_t base = 0;
    for (const auto& mesh : frame.meshes) {
        for (size_t v = 0; v < mesh->VertexCount(); ++v) {
            std::vector<VSoftBody::Spring> walked(VSoftBody::kMaxNeighbours + 1);
            // The returned count includes the end mark, which SpringsOf leaves out, hence the 1
            // taken off.
            walked.resize(VSoftBody::CollectNeighbours(v, *mesh, walked.data(), base) - 1);
            const std::vector<VSoftBody::Spring> built = SpringsOf(body, base + v);
            ASSERT_EQ(built.size(), walked.size()) << "vertex " << base + v;
            for (size_t i = 0; i < built.size(); ++i) {
                EXPECT_EQ(built[i].vertex, walked[i].vertex) << "vertex " << base + v << ", spring " << i;
                EXPECT_EQ(built[i].restLength, walked[i].restLength) << "vertex " << base + v << ", spring " << i;
            }
        }
        base += mesh->VertexCount();
    }
    // Vertex 5 of the second mesh finds 0, 4 and 6 in the fan. The triangle 0 0 5 offers the
    // centre again, and 5 5 5 offers the vertex itself, so the count stays 3.
    EXPECT_EQ(SpringsOf(body, 6 + 5).size(), 3u)
        << "the centre and two rim vertices; triangles that hold it twice add nobody";
}

TEST(SoftBodyStep, SpringsWhoseEndsMeetAddNothing)
{
    // Every rim vertex sits on the centre, so each spring has length zero and no direction.
    VFrame frame;
    frame.meshes.push_back(std::make_unique<VMesh>(Fan(4, 0)));
    VSoftBody body;
    body.Build(frame);
    // Dividing by the zero length would give NaN, which equals nothing, so the comparisons below
    // would catch it.
    body.Step(0.1f, {});
    for (const Vec3& p : body.Positions())
        EXPECT_EQ(p, Vec3{}) << "nothing moves them";
}

TEST(SoftBodyPicture, AHangingClothIsDrawnFromItsParticles)
{
    EngineRig rig;
    rig.View().SetNearFar(1, 1000, true);
    rig.View().SetViewMatrix({});
    rig.View().UpdateProjection();
    rig.NextFrame();
    auto root = MakeRoot("root");
    VFrame& cloth = AddChild(*root, "cloth");
    VFrame& pin = AddChild(cloth, "pin");
    TestGeometry geometry;
    VMaterial material{"", 0xFF3080FF, 0, BufferFlag::kTwoSided, 0, VMaterialKind::Plain, false, {}};
    // The flat square spans x from -40 to 40 and y from 30 down to -50, at depth 150.
    AddGrid(geometry, cloth, &pin, 8, 10, material, {-40, 30, 150});
    ASSERT_TRUE(geometry.BuildInto(*root));
    root->UpdateTransforms({}, &rig.View(), 1, UpdateMode::kWhollyInView);

    TestModel model;
    model.AdoptFrames(std::move(root));
    ASSERT_TRUE(model.MakeSoftFrame("cloth"));
    // A wind from the side and gravity.
    for (int i = 0; i < 40; ++i)
        model.UpdateSoftFrames(0.05f, {6, -10, 0});

    VFrame& top = *model.FindFrame("root");
    top.UpdateTransforms({}, &rig.View(), 1, UpdateMode::kWhollyInView);
    const VLight sun = {VLightKind::Directional, Vec3{0.3f, -0.4f, 1}.Normalized(), 0xFFFFFF, 0x404040, 0};
    top.LightMeshes(&sun, true, 0);
    top.Render(rig.View(), sun);
    if (const char* path = std::getenv("SOFT_BODY_PICTURE")) {
        ASSERT_TRUE(rig.SavePng(path));
    }

    const VDib picture = rig.Capture();
    // The held edge stays along the top; below it the cloth has sagged from its flat square.
    const auto pixelOf = [](const Vec3& p) { return std::pair{400 + 400 * p.x / p.z, 300 - 400 * p.y / p.z}; };
    const auto [heldX, heldY] = pixelOf({-5, 29, 150});
    EXPECT_NE(RgbAt(picture, static_cast<int>(heldX), static_cast<int>(heldY)), 0u) << "the held edge";
    const auto [flatX, flatY] = pixelOf({-39, -48, 150});
    EXPECT_EQ(RgbAt(picture, static_cast<int>(flatX), static_cast<int>(flatY)), 0u)
        << "the lower corner of the flat square is left bare";
    const auto [sagX, sagY] = pixelOf({5, -53, 150});
    EXPECT_NE(RgbAt(picture, static_cast<int>(sagX), static_cast<int>(sagY)), 0u) << "below the flat square";
    // Of the 81 particles 9 are pinned, which leaves 72 to be marked in pure red. Flat, the cloth
    // would be about 213 pixels a side, some 45,000 in all, so both limits leave ample room for
    // sagging and folds.
    int covered = 0, crosses = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const uint32_t rgb = RgbAt(picture, x, y);
            covered += rgb != 0;
            crosses += rgb == 0xFF0000;
        }
    EXPECT_GT(crosses, 50) << "each free particle is marked";
    EXPECT_GT(covered, 10000);
}

} // namespace
