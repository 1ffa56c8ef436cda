/*
 * Exercises the render views that differ from the ordinary perspective one: an orthographic view,
 * a mask filled in memory, a projector that collects polygons and sends them later, and a view
 * that pictures an object into a texture. Corners mostly pass through Projected, which prepares
 * them for the view that will draw them. Several tests check that nothing reaches the device,
 * because these views hold back or redirect their output.
 */
#include "engine/core/drawing/drawing_checks.h"
#include "engine/core/render/projector_view.h"
#include "engine/core/render/target_view.h"
#include "engine/core/render/texture_view.h"

namespace {

using ViewVariants = RecordedDrawing;

TEST_F(ViewVariants, TheOrthographicViewIgnoresDistance)
{
    // The name is matched with its case, so capitals yield a perspective view instead.
    EXPECT_TRUE(Resources().CreateRenderView("ORTHO")->IsPerspective());
    const auto ortho = Resources().CreateRenderView("ortho");
    ortho->SetOrthoScale(0.1f);
    ortho->BeginFrame(0, FrameStart::kAll);
    // The corners lie at depths 20 and 500, yet those of equal height land on the same line, 219.6
    // for y = 1.
    ortho->DrawPrimitives(Projected(*ortho, {{0, 1, 20}, {10, 1, 500}, {10, 0, 500}, {0, 0, 20}}), 0, 0);
    EXPECT_TRUE(IsAt(OnlyDraw(), {{399.5f, 299.5f}, {399.5f, 219.6f}, {799, 219.6f}, {799, 299.5f}}));
    EXPECT_TRUE(ortho->IsSphereVisible({{5.5f, 0, 900}, 1}));
    EXPECT_FALSE(ortho->IsSphereVisible({{0, -6.5f, 900}, 1}));
}

TEST_F(ViewVariants, TheShadowMaskFillsSilhouettesUpToItsEdges)
{
    VShadowMaskView mask(96);
    mask.SetOwner(&Resources());
    mask.Create(32, 32);
    // Each shape needs its own frame. Beginning one clears the mask, otherwise the second shape
    // would be checked on top of the first.
    const auto shade = [&](const std::vector<Vec3>& corners) {
        mask.BeginFrame(0, FrameStart::kAll);
        mask.DrawIndexed(Projected(mask, corners), kQuadIndices, ClipMode::kTwoSided, 0);
        mask.EndFrame();
    };
    const auto at = [&](int x, int y) { return int{*mask.Mask().PixelAt(x, y)}; };

    // The quad runs from the view's middle far past its right, top and bottom edges. The middle
    // falls on column 8, so columns 0 to 7 stay empty and the rest take the value 96 given to the
    // constructor.
    shade({{0, 500, 100}, {500, 500, 100}, {500, -500, 100}, {0, -500, 100}});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(at(x, y), x < 8 ? 0 : 96) << x << ", " << y;
    }

    shade({{0, 75, 100}, {75, 0, 100}, {0, -75, 100}, {-75, 0, 100}});
    EXPECT_EQ((std::array{at(8, 4), at(11, 8), at(8, 11), at(4, 8)}), (std::array{96, 96, 96, 96}));
    // These pixels lie inside the diamond's bounding square or just beyond its tip. (3, 3) is five
    // across and five up from the middle, outside the sloping edge, so a fill of the bounds alone
    // would fail here.
    EXPECT_EQ((std::array{at(3, 3), at(12, 3), at(12, 12), at(3, 12), at(15, 8)}), (std::array{0, 0, 0, 0, 0}));
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(ViewVariants, TheProjectorLaysItsTextureOnWhatTheBeamReaches)
{
    view.SetViewMatrix(LookingDownFrom(200));
    view.BeginFrame(0, 0);
    VShadowProjector projector;
    projector.SetSource(&view);
    projector.SetDrawFlags(5, Prim::kBlendDarken);
    projector.SetViewMatrix(LookingDownFrom(50));
    projector.BeginFrame(0, 0);

    // The beam covers 100 x 100 units of the ground, which the view shows as 200 x 200 pixels.
    const auto ground = Projected(projector, {{-900, 0, 800}, {900, 0, 800}, {900, 0, -800}, {-900, 0, -800}});
    projector.DrawIndexed(ground, kQuadIndices, 0, Prim::kTranslucent);
    EXPECT_FALSE(projector.HasContent()) << "a translucent surface took a shadow";
    // Both ways of adding a surface only store the clipped result. Nothing is drawn until
    // EndFrame.
    projector.DrawIndexed(ground, kQuadIndices, 0, 0);
    projector.ProjectPolygon(ground, 0, 0);
    projector.SortByDepth();
    EXPECT_TRUE(device.draws.empty());
    projector.EndFrame();
    // A second end must add no draw, since the collected content has already been sent.
    projector.EndFrame();

    const RecordedDraw shadow = OnlyDraw();
    EXPECT_EQ(shadow.flags, 0x1800005u);
    for (const VVertex& vertex : shadow.vertices) {
        // The 200 pixels of the beam are centred in the view, so u runs from x = 300 to 500 and v
        // from y = 200 to 400.
        EXPECT_NEAR(vertex.x, 300 + 200 * vertex.u, 0.01);
        EXPECT_NEAR(vertex.y, 200 + 200 * vertex.v, 0.01);
        EXPECT_NEAR(vertex.rhw, 0.25, 0.001);
    }
    // Sums the signed areas of the triangles in texture space, where one full covering counts 1. A
    // triangle wound the wrong way would subtract and show up in the total.
    float area = 0;
    for (size_t i = 0; i < shadow.indices.size(); i += 3) {
        const auto corner = [&](size_t n) {
            const VVertex& vertex = shadow.vertices.at(shadow.indices[i + n]);
            return Vec3{vertex.u, vertex.v, 0};
        };
        area += Vec3::Cross(corner(1) - corner(0), corner(2) - corner(0)).z / 2;
    }
    EXPECT_NEAR(area, 2, 0.001) << "each of the two calls should cover the texture once";
}

TEST_F(ViewVariants, TheProjectorSortsNearToFarAndFadesWithDepth)
{
    VShadowProjector projector;
    projector.SetSource(&view);
    projector.SetNearFar(0.5f, 1000.5f); // So that a depth in the beam is twice the distance.
    projector.BeginFrame(0, 0);
    // The farther polygon goes in first, so that sorting has something to change.
    for (const float z : {251.0f, 101.0f})
        projector.ProjectPolygon(Projected(projector, {{0, 0, z}, {0, 9, z}, {9, 0, z}}), 0, 0);
    projector.SortByDepth();
    projector.EndFrame();

    const RecordedDraw shadow = OnlyDraw();
    // Sorting rearranges the indices and leaves the vertices in order of arrival. That is why
    // vertex 3 belongs to the nearer polygon, with alpha 204 of 255, about four fifths, while
    // vertex 0 has faded to about half.
    ASSERT_EQ(shadow.indices, (std::vector<uint16_t>{3, 4, 5, 0, 1, 2}));
    EXPECT_EQ(shadow.vertices[3].colour, 0xCCFFFFFF);
    EXPECT_EQ(shadow.vertices[0].colour, 0x80FFFFFF);
}

TEST_F(ViewVariants, ATextureViewIsAimedAgainOnlyAfterATurn)
{
    // The side is the largest power of two within the sphere's diameter: 20 gives 16, 32 gives 32
    // and 80 gives 64.
    for (const auto& [radius, side] : {std::pair{10.0f, 16.0f}, {16, 32}, {40, 64}}) {
        const BoundingSphere sphere{{}, radius};
        EXPECT_EQ(VTextureView(&sphere).Width(), side);
    }

    const BoundingSphere tree{{50, 20, 300}, 40};
    VTextureView impostor(&tree);
    impostor.SetOwner(&Resources());
    impostor.SetFieldOfView(kPi / 2);
    const auto aim = [&](float degrees) { return impostor.AimAt(Matrix43::Rotation(Axis::Y, degrees * kPi / 180)); };
    ASSERT_TRUE(aim(0));
    // At 90 degrees the eye stands one radius from the centre, so 300 - 40 = 260.
    EXPECT_LT((impostor.EyePosition() - Vec3{50, 20, 260}).Length(), 0.001);
    EXPECT_TRUE(aim(0)) << "there is no picture yet";

    impostor.CreateTarget();
    // Fog is dropped from lines drawn into the texture, leaving only the line flag.
    impostor.DrawLine2DColour({}, {5, 5}, kWhite, Prim::kFog);
    EXPECT_EQ(OnlyDraw().flags, Prim::kLines);
    EXPECT_FALSE(aim(5));
    // A view 5 degrees short of the opposite side counts as close enough too, so the existing
    // picture is kept.
    EXPECT_FALSE(aim(175));
    EXPECT_TRUE(aim(15));
    impostor.ReleaseTarget();
    EXPECT_EQ(device.GetUsage().textures, 0);
}

} // namespace
