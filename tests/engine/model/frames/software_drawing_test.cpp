/*
 * Lights and draws one triangle in software and checks the exact colours, positions and texture
 * coordinates that reach a recording view. Its three vertices are of different classes, weighted,
 * bound and own, so a test that expects one value for all of them also shows that the classes are
 * treated alike. Drawing takes three steps in a fixed order: UpdateTransforms places the bones,
 * LightMeshes stores colours in the mesh, and Render hands the vertices to the view. Some tests
 * stop after lighting and read the stored colours directly.
 */
#include "near.h"

#include "support/common/allocation_counter.h"

#include <gmock/gmock.h>

namespace {

using testing::Each;

VMaterial Material(uint32_t colour, int texture = 0, uint32_t lightingFlags = 0, uint32_t renderFlags = 0)
{
    return {"", colour, renderFlags, lightingFlags, texture, VMaterialKind::Plain, false, {}};
}

// The colours differ so that a result tells where it came from: the first is scaled by the angle,
// 0x101010 is the ambient, and 0x0000FF shows on unlit materials.
VLight Sun(const Vec3& direction)
{
    return {VLightKind::Directional, direction, 0x804020, 0x101010, 0x0000FF};
}

/// One triangle at z = 0 with a weighted, a rigid and an own vertex, in that order.
class SoftwareDrawing : public testing::Test {
protected:
    VMesh& Build(const VMaterial& material, const Vec3& normal = {0, 0, -1})
    {
        TestGeometry geometry;
        geometry.AddTriangle({{{{0, 0, 0}, root.get(), {{51, root.get()}, {204, &arm}}, normal},
                               {{0, 1, 0}, &arm, {}, normal},
                               {{1, 0, 0}, root.get(), {}, normal}}},
                             material);
        geometry.BuildInto(*root);
        return *root->meshes.at(0);
    }

    // The result refers to the view's latest recorded draw, so read it before drawing again.
    const std::vector<VVertex>& Draw(const VLight& light)
    {
        root->UpdateTransforms({}, &view, 1, 0);
        root->LightMeshes(&light, true, 0);
        root->Render(view, light);
        return view.draws.back().vertices;
    }

    // Turned, so that a mix-up of spaces shows.
    std::unique_ptr<VFrame> root = MakeRoot("root", Matrix43::Rotation(Axis::X, 1));
    VFrame& arm = AddChild(*root, "arm", Matrix43::Rotation(Axis::Y, 2));
    RecordingView view;
};

TEST_F(SoftwareDrawing, EveryClassOfVertexIsLitAlike)
{
    // An intensity of 204 and a bit.
    const Vec3 slanting = {0.598f, 0, 0.8015f};
    const VLight lamp = {VLightKind::Point, slanting * -100000, 0x804020, 0x101010};
    const VLight none;
    const uint32_t before = 0xFFF00000;
    // The intensity is about 0.8, so the red is 128 * 0.8 = 102, plus 16 of ambient 118, or 0x76.
    // Without a texture the material's colour multiplies that: 118 * 128 / 255 = 59, or 0x3B. With
    // one, only its opacity counts. Added light stops at 0xFF, as 0xF0 + 0x76 does.
    const struct {
        const char* what;
        VMaterial material;
        std::optional<VLight> light;
        uint32_t flags, expected;
    } cases[] = {
        {"textured", Material(0xFF00FF00, 1), Sun(slanting), 0, 0xFF764329},
        {"untextured", Material(0x80808080), Sun(slanting), 0, 0x803B2114},
        {"from behind", Material(0xFFFFFFFF, 1), Sun(-slanting), 0, 0xFF101010},
        {"two-sided", Material(0xFFFFFFFF, 1, BufferFlag::kTwoSided), Sun(-slanting), 0, 0xFF764329},
        {"added", Material(0xFFFFFFFF, 1), Sun(slanting), LightingFlag::kAccumulate, 0xFFFF4329},
        {"lamp", Material(0xFFFFFFFF, 1), lamp, 0, 0xFF764329},
        {"lamp by vertex", Material(0xFFFFFFFF, 1), lamp, LightingFlag::kPerVertex, 0xFF764329},
        {"constant", Material(0xFFFFFFFF, 1, BufferFlag::kUnlit), Sun(slanting), LightingFlag::kAccumulate, 0xFF0000FF},
        {"white", Material(0xFF000000, 1, BufferFlag::kFullWhite), Sun(slanting), 0, 0xFFFFFFFF},
        {"kept", Material(0xFFFFFFFF, 1), Sun(slanting), LightingFlag::kKeepColours, before},
        {"flat", Material(0xFF804000), Sun(slanting), LightingFlag::kUnlit, 0xFF7F3F00},
        {"no light", Material(0xFFFFFFFF, 1), {}, 0, 0xFF000000},
        {"a light of no kind", Material(0xFFFFFFFF, 1), none, 0, before},
    };
    for (const auto& c : cases) {
        VMesh& mesh = Build(c.material);
        std::fill(mesh.litColours.begin(), mesh.litColours.end(), before);
        root->LightMeshes(c.light ? &*c.light : nullptr, true, c.flags);
        EXPECT_THAT(mesh.litColours, Each(c.expected)) << c.what;
    }
}

TEST_F(SoftwareDrawing, ALightSourceIsAskedAtTheCentreOfEachFrame)
{
    struct FarSideSun : ILightSource {
        const VLight* LightAt(const Vec3& position) override { return position.x > 10 ? &sun : nullptr; }
        VLight sun = Sun({0, 0, -1});
    } source;
    const VMesh& mesh = Build(Material(0xFFFFFFFF, 1));
    root->boundCentre = {6, 0, 0};
    // The frame's centre is at x = 6, where the source has no light, and that gives black.
    root->ApplyLight(&source, 0);
    EXPECT_THAT(mesh.litColours, Each(0xFF000000));

    // The centre moves to 6 + 6 = 12, past the limit of 10. The light comes from behind the
    // triangle, so only the ambient shows.
    root->UpdateTransforms(Matrix43::Translation({6, 0, 0}), nullptr, 1, 0);
    root->ApplyLight(&source, 0);
    EXPECT_THAT(mesh.litColours, Each(0xFF101010));
    // Adds the light's colour at full strength although the triangle faces away, and without a
    // second ambient: 0x10 + 0x80 = 0x90.
    root->LightNone(&source.sun, LightingFlag::kAccumulate);
    EXPECT_THAT(mesh.litColours, Each(0xFF905030));

    root->SetColour(0x123456, false);
    // With no source at all the frame's own colour is used.
    root->ApplyLight(nullptr, 0);
    EXPECT_THAT(mesh.litColours, Each(0xFF123456));
}

TEST_F(SoftwareDrawing, TheColourMaskSparesMultipliedMeshes)
{
    const VLight sun = Sun({0, 0, -1});
    // The mask would cut 0x101010 down to 0x100000. A mesh that multiplies what lies behind it
    // keeps its full colour.
    for (const uint32_t blend : {0u, Prim::kBlendMultiply}) {
        const VMesh& mesh = Build(Material(0xFFFFFFFF, 1, 0, blend));
        root->RestoreMeshColours(0xFFFF0000);
        root->LightMeshes(&sun, true, 0);
        EXPECT_THAT(mesh.litColours, Each(blend ? 0xFF101010 : 0xFF100000));
    }
}

TEST_F(SoftwareDrawing, AlphaSwitchesBlendingOnAndOff)
{
    const VMesh& mesh = Build(Material(0xFF112233, 7));
    root->SetAlpha(128, true);
    EXPECT_EQ(mesh.flagsWord, 7 | Prim::kFog | Prim::kSortedTranslucent);
    EXPECT_THAT(mesh.litColours, Each(0x80112233));
    root->SetAlphaFlags(255, true);
    EXPECT_EQ(mesh.flagsWord, 7 | Prim::kFog);
    // Only the flags went back to opaque. The stored colours keep the 0x80 from SetAlpha.
    EXPECT_THAT(mesh.litColours, Each(0x80112233));

    const VMesh& glow = Build(Material(0xFFFFFFFF, 7, 0, Prim::kBlendAdd));
    root->SetAlpha(0, true);
    root->UpdateTransforms({}, &view, 1, 0);
    root->Render(view, {});
    EXPECT_TRUE(view.draws.empty());
    root->SetAlpha(255, true);
    // An additive mesh keeps its own blending at full opacity and does not turn opaque.
    EXPECT_EQ(glow.flagsWord, 7 | Prim::kBlendAdd | Prim::kDeferred);
}

TEST_F(SoftwareDrawing, VerticesFollowTheirBonesByWeight)
{
    Build(Material(0xFFFFFFFF));
    arm.local.translation.x += 50;
    root->SetScreenOffset(Vec2{10, -5});
    const std::vector<VVertex>& drawn = Draw(Sun({0, 0, 1}));

    // The arm's shift of 50 moves the weighted vertex by 204 / 255 * 50 = 40, the bound one by 50
    // and the own one not at all. The view's centre is at 100 and its y runs downwards, so the
    // first vertex lands at 100 + 40 + 10 and 100 - 5.
    const Vec3 expected[] = {{150, 95, 0}, {160, 94, 0}, {111, 95, 0}};
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_TRUE(Near({drawn[i].x, drawn[i].y, 0}, expected[i])) << i;
}

TEST_F(SoftwareDrawing, TheSideAwayFromTheLightShowsTheAmbient)
{
    Build(Material(0x80FFFFFF, 1, BufferFlag::kTwoSided));
    EXPECT_THAT(Draw(Sun({0.598f, 0, 0.8015f})), Each(testing::Field(&VVertex::colour, 0x80764329)));
    // LightMeshes alone lights a two-sided mesh from behind as well, as the table of lighting
    // cases expects. Here the ambient appears in the drawn vertices, because the light is on the
    // far side from the viewer.
    EXPECT_THAT(Draw(Sun({0.598f, 0, -0.8015f})), Each(testing::Field(&VVertex::colour, 0x80101010)));
    EXPECT_EQ(view.draws.back().mode, ClipMode::kTwoSided);
}

TEST_F(SoftwareDrawing, HighlightsPeakWhereTheLightIsMirrored)
{
    const VMesh& mesh = Build(Material(0xFFFFFFFF, 1));
    EXPECT_FALSE(root->EnableHighlight(128)) << "it would name texture 0";
    EXPECT_TRUE(root->EnableHighlight(100));
    root->SetRenderMode(VRenderMode::Highlighted);
    EXPECT_EQ(Prim::SecondTexture(mesh.flagsWord), 100);

    const struct {
        VLight light;
        float u, v;
    } cases[] = {
        {{VLightKind::Point, {0, 0, -50}}, 0.75f, 0.75f},
        {Sun({0, 0, 1}), 0, 0},
        {Sun({0, 0, -1}), 0.75f, 0.75f},
    };
    // Zero is the peak of the highlight, with the light shining along the view onto the face. The
    // lamp gets 0.75 like the sun from behind, although it stands in front.
    for (const auto& c : cases) {
        for (const VVertex& vertex : Draw(c.light)) {
            EXPECT_NEAR(vertex.u2, c.u, 0.01);
            EXPECT_NEAR(vertex.v2, c.v, 0.01);
        }
    }
    // The half vector lies 30 degrees off the normal, whatever the basis of the vertex's space.
    for (const VVertex& vertex : Draw(Sun({std::sqrt(0.75f), 0, 0.5f})))
        EXPECT_NEAR(std::hypot(vertex.u2, vertex.v2), 0.5, 0.01);
}

TEST_F(SoftwareDrawing, EnvironmentMapsFollowNormalsOrReflectedRays)
{
    // The sphere map follows the normal: 0.5 + 0.48 / 2 = 0.74 and 0.5 - 0.36 / 2 = 0.32. The ray
    // (0, 0, 1) is reflected to (0.768, 0.576, -0.28), which gives 0.5 - 0.768 / 2 = 0.116 and 0.5
    // - 0.576 / 2 = 0.212.
    const Vec3 upRight = {0.48f, 0.36f, -0.8f};
    const struct {
        VMaterialKind kind;
        float u, v;
    } cases[] = {{VMaterialKind::SphereMap, 0.74f, 0.32f}, {VMaterialKind::Reflection, 0.116f, 0.212f}};
    for (const auto& c : cases) {
        VMaterial material;
        material.kind = c.kind;
        Build(material, upRight);
        const VVertex own = Draw(Sun({0, 0, 1})).back();
        EXPECT_NEAR(own.u, c.u, 0.01);
        EXPECT_NEAR(own.v, c.v, 0.01);
    }
}

TEST_F(SoftwareDrawing, ASteadyFrameAllocatesNothing)
{
    Build(Material(0xFFFFFFFF, 1, BufferFlag::kTwoSided));
    root->EnableHighlight(2);
    // Recording the draws would allocate and spoil the count.
    view.recording = false;
    const VLight sun = Sun({0, 0, 1});
    // The poses live outside the step, so each round clears and reuses their storage.
    VPose from, to;
    const auto step = [&] {
        from.Clear();
        to.Clear();
        root->SampleMotion(0, from, SampleMode::kDescendants | SampleMode::kDirect);
        root->SampleMotion(1, to, SampleMode::kDescendants | SampleMode::kDirect);
        root->ApplyPose(VBlendPoses(from, to, 0.5f));
        root->UpdateTransforms({}, &view, 1, 0);
        root->LightMeshes(&sun, true, 0);
        root->Render(view, sun);
    };
    // The first rounds may allocate while buffers grow to their working size. Only the round after
    // them has to do without.
    for (int i = 0; i < 8; ++i)
        step();
    const AllocationCounter allocations;
    step();
    EXPECT_EQ(allocations.Count(), 0u);
}

} // namespace
