/*
 * Places textured quads in the world and checks where their corners land on an 800 x 600 screen,
 * which part of the sheet they show and what they release. At depth 100 one unit covers 4 pixels,
 * and most expected positions follow from that. The fixture's destructor is part of every test: by
 * then the test's own objects are gone, and a texture or vertex buffer still in use is a failure.
 */
#include "engine/core/drawing/drawing_checks.h"
#include "engine/core/render/billboard.h"
#include "engine/core/render/effect.h"
#include "engine/core/render/textured_quad.h"

namespace {

class WorldQuads : public RecordedDrawing {
protected:
    WorldQuads() : RecordedDrawing({{"data/sheet.tga", EncodeTga(SolidImage(256, 128, kWhite))}}) {}
    ~WorldQuads() override { EXPECT_EQ(device.GetUsage().textures + device.GetUsage().vertexBuffers, 0); }
};

TEST_F(WorldQuads, ABillboardFacesTheCameraOrStaysUpright)
{
    EXPECT_FALSE(Resources().CreateBillboard("none.tga"));
    const auto billboard = Resources().CreateBillboard("sheet.tga");
    // The quad is 20 x 40 with its anchor at (10, 0), the middle of the bottom edge. At 4 pixels a
    // unit it spans 400 - 40 to 400 + 40 across and rises 160 pixels from the middle line at 300.
    billboard->SetRect(20, 40, 10, 0);
    billboard->SetPosition({0, 0, 100});
    billboard->Draw(view, 0, QuadFacing::Camera);
    const RecordedDraw plain = OnlyDraw();
    EXPECT_TRUE(IsAt(plain, Box(360, 140, 440, 300)));
    EXPECT_TRUE(HasUvs(plain, Box(0.001953f, 0.001953f, 0.998047f, 0.998047f)));
    // The quarter turn is about the anchor, so the quad now lies to the left of (400, 300).
    billboard->DrawRotated(view, kPi / 2, 0);
    EXPECT_TRUE(IsAt(OnlyDraw(), {{240, 340}, {240, 260}, {400, 260}, {400, 340}}));

    view.SetViewMatrix(LookingDownFrom(100));
    view.UpdateProjection();
    billboard->SetPosition({0, 0, 0.01f});
    billboard->Draw(view, 0, QuadFacing::Camera);
    EXPECT_NEAR(OnlyDraw().vertices.at(0).y, 140, 0.1);
    billboard->Draw(view, 0, QuadFacing::Upright);
    EXPECT_NEAR(OnlyDraw().vertices.at(0).y, 300, 0.1) << "seen from above, an upright quad is a line";
}

TEST_F(WorldQuads, AnEffectShowsTheCellThatItIsAskedFor)
{
    // Unlike a billboard, an effect is created even when its texture is missing, but it has no
    // frames.
    EXPECT_EQ(Resources().CreateEffect("none.tga", 0, 8, 8)->FrameCount(), 0);
    const auto effect = Resources().CreateEffect("sheet.tga", 0, 100, 64);
    ASSERT_TRUE(effect->AddTexture("sheet.tga"));
    // Cells of 100 x 64 fit twice across 256 and twice down 128, which makes four, and the
    // leftover 56 columns are ignored. The added texture brings one more.
    EXPECT_EQ(effect->FrameCount(), 5);
    effect->SetRect(10, 20, 5, 0);
    effect->SetPosition({0, 0, 100});

    effect->Draw(view, 0, Prim::kBlendAdd, 3);
    const RecordedDraw cell = OnlyDraw();
    // Cell 3 is the second in the second row: u from 100 / 256 to 200 / 256, v from 0.5 to 1.
    EXPECT_TRUE(HasUvs(cell, Box(0.390625f, 0.5f, 0.78125f, 1)));
    EXPECT_EQ(cell.flags, Prim::kBlendAdd | Resources().FindTexture("sheet.tga")->handle);
    // The matrix is combined with the effect's own position, so the depth is 200 and a unit covers
    // 2 pixels. The anchor lands at 400 + 20 and the width is 20 pixels.
    effect->DrawOriented(view, Matrix43::Translation({10, 0, 100}), 0, 4);
    EXPECT_TRUE(IsAt(OnlyDraw(), Box(410, 260, 430, 300)));
    effect->DrawEuler(view, {0, 0, kPi}, 0, 0);
    EXPECT_TRUE(IsAt(OnlyDraw(), Box(420, 380, 380, 300)));
    // Lying flat, the quad reaches from depth 100 to 120. Its far edge shrinks to 40 * 100 / 120 =
    // 33.33 pixels, and at eye height all corners fall on one line.
    effect->DrawAligned(view, 0, EffectAlignment::Flat, 0);
    EXPECT_TRUE(IsAt(OnlyDraw(), {{383.33f, 300}, {416.67f, 300}, {420, 300}, {380, 300}}));

    effect->Draw(view, 0, 0, 5);
    effect->Draw(view, 0, 0, -1);
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(WorldQuads, TexturedQuadsThatCannotBeMadeLeaveNothingBehind)
{
    EXPECT_FALSE(Resources().CreateTexturedQuad("none.tga", 0, 3));
    // The texture exists here, so only the count is refused. The destructor then notices if the
    // attempt kept the texture or a buffer.
    EXPECT_FALSE(Resources().CreateTexturedQuad("sheet.tga", 0, 20000));
    EXPECT_EQ(Resources().CreateTexturedQuad("sheet.tga", 0, 3)->GetCount(), 3);
}

TEST_F(WorldQuads, TexturedQuadsLetGoOfATextureThatTheyNoLongerShow)
{
    const auto quads = Resources().CreateTexturedQuad("sheet.tga", 0, 3);
    const int spot = Resources().CreateTexture("spot", SolidImage(4, 4, kWhite));
    quads->SetTexture(spot);
    EXPECT_FALSE(Resources().FindTexture("sheet.tga"));
    // Releasing the old texture before looking at the new one would free the very texture that is
    // still shown.
    quads->SetTexture(spot);
    EXPECT_TRUE(Resources().FindTexture("spot")) << "the same texture again is not a replacement";
}

} // namespace
