// What the engine's drawing comes to on the real device.
#include "devkit/formats/glyph_writer.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/drawing/drawing_checks.h"
#include "engine/core/fonts/glyph_font.h"
#include "engine/core/render/projector_view.h"
#include "engine/core/render/target_view.h"
#include "engine/core/render/texture_view.h"
#include "engine/core/render/textured_quad.h"
#include "support/common/allocation_counter.h"
#include "support/engine/engine_rig.h"

namespace {

// These carry no alpha, which suits comparison with RgbAt. Drawing calls add kBlack to make them
// opaque.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kGrey = 0x404040;

// The bytes run 108, 155 and so on, through all 256 values before they repeat. Neighbouring texels
// therefore differ, and a picture that is off by one pixel or blended with its neighbours does not
// pass.
VDib Noise(int width, int height)
{
    VDib image(width, height, 24);
    uint8_t value = 1;
    for (uint8_t& byte : image.Pixels())
        byte = value = static_cast<uint8_t>(value * 77 + 31);
    return image;
}

/// Each glyph is a bar along the top that is as long as the digit says.
GlyphFile BarGlyphs()
{
    GlyphFile file;
    file.cellSize = 14;
    // Has to follow the cell size and come before the loop, which writes into the coverage in
    // place and does not make room for it.
    file.MakeBlank();
    for (int digit = 0; digit < 10; ++digit) {
        GlyphFile::Glyph& glyph = file.glyphs['0' + digit - GlyphFile::kFirstCode];
        std::fill_n(glyph.coverage.begin(), digit, 255);
        // The font adds a spacing of 1, so digits stand 10 columns apart, the step that ReadBars
        // counts on.
        glyph.advance = 9;
    }
    return file;
}

// Turns bars back into text by counting the white pixels in every 10 columns of one line. Three
// white pixels raise '0' to '3', and since a bar has at most 9, the result stays a digit.
std::string ReadBars(const VDib& screen, int left, int y, size_t count)
{
    std::string digits(count, '0');
    for (size_t x = 0; x < count * 10; ++x)
        digits[x / 10] += RgbAt(screen, left + static_cast<int>(x), y) == kRgbMask;
    return digits;
}

TEST(Picture, ASpriteAtItsOwnSizeIsPixelExactAlsoOverTheScreensEdges)
{
    const VDib image = Noise(37, 21);
    EngineRig rig({{"data/noise.bmp", EncodeBmp(image)}}, 64, 48);
    const auto sprite = Resources().CreateSprite("noise.bmp");
    // The last two places hang over the edges: one over the top left, the other over the right and
    // bottom, as 40 + 37 exceeds 64 and 30 + 21 exceeds 48.
    for (const auto& [left, top] : {std::pair{5, 9}, {0, 0}, {-5, -3}, {40, 30}}) {
        rig.NextFrame();
        sprite->Draw(rig.View(), kWholeTexture, {float(left), float(top), 37, 21});
        const VDib screen = rig.Capture();
        for (int y = 0; y < screen.Height(); ++y) {
            for (int x = 0; x < screen.Width(); ++x) {
                const VPixelRect texel{x - left, y - top, 1, 1};
                // Pixels that the sprite does not reach must be black, which also shows that
                // NextFrame removed the previous picture.
                const uint32_t expected = image.Contains(texel) ? RgbAt(image, texel.x, texel.y) : 0;
                ASSERT_EQ(RgbAt(screen, x, y), expected) << "at " << x << ", " << y << " from " << left << ", " << top;
            }
        }
    }
}

TEST(Picture, AClippedSpriteStaysInsideItsRectangleAndOnItsTexels)
{
    const VDib image = Noise(37, 21);
    EngineRig rig({{"data/noise.bmp", EncodeBmp(image)}}, 64, 48);
    const auto sprite = Resources().CreateSprite("noise.bmp");
    // Lies wholly within the sprite, which covers 5 to 42 by 9 to 30, so each pixel in the window
    // has a texel. The cut must move the texture coordinates along with the edges, or the picture
    // would be squeezed into the window.
    const Rect window{10, 12, 20, 9};
    VSetClipRect(*sprite, &window);
    sprite->Draw(rig.View(), kWholeTexture, {5, 9, 37, 21});
    const VDib screen = rig.Capture();
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 12 && y < 21;
            ASSERT_EQ(RgbAt(screen, x, y), inside ? RgbAt(image, x - 5, y - 9) : 0) << x << ", " << y;
        }
    }
}

TEST(Picture, AMaskFileGivesASpriteItsAlpha)
{
    VDib mask(3, 1, 8);
    *mask.PixelAt(1, 0) = 128;
    *mask.PixelAt(2, 0) = 255;
    EngineRig rig({{"data/[flag.tga", EncodeTga(SolidImage(3, 1, kRed, 24))}, {"data/[flag_mask.tga", EncodeTga(mask)}},
                  64, 48);
    // A green ground tells a transparent pixel from a black one.
    rig.NextFrame(kBlack | kGreen);
    Resources().CreateSprite("[flag.tga")->Draw(rig.View(), kWholeTexture, {5, 9, 3, 1});

    const VDib screen = rig.Capture();
    EXPECT_EQ(RgbAt(screen, 5, 9), kGreen);
    // Half red over half green: an alpha of 128 leaves 128 of red, 0x80, and 127 of green, 0x7F.
    // The slack of 2 is for the device's rounding.
    EXPECT_LE(ColourDistance(RgbAt(screen, 6, 9), 0x807F00), 2);
    EXPECT_EQ(RgbAt(screen, 7, 9), kRed);
}

TEST(Picture, ASpriteMadeWhenDrawnKnowsItsSizeAtOnceAndTakesItsTextureAtItsFirstDraw)
{
    EngineRig rig({{"data/[wide.tga", EncodeTga(SolidImage(6, 2, kRed, 24))},
                   {"data/[wide_mask.tga", EncodeTga(SolidImage(6, 2, 0, 8))}},
                  64, 48);
    // The rig may hold textures of its own, so only the difference from this count matters.
    const int texturesBefore = rig.Video().GetUsage().textures;
    const auto first = Resources().CreateSpriteWhenDrawn("[wide.tga");
    const auto second = Resources().CreateSpriteWhenDrawn("[wide.tga");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Resources().CreateSpriteWhenDrawn("narrow.tga"), nullptr) << "a missing picture should give no sprite";
    EXPECT_EQ(first->ImageWidth(), 6);
    EXPECT_EQ(second->ImageHeight(), 2);
    EXPECT_EQ(rig.Video().GetUsage().textures, texturesBefore) << "no texture before a draw";

    rig.NextFrame(kBlack | kGreen);
    first->Draw(rig.View(), kWholeTexture, {5, 9, 6, 2});
    second->Draw(rig.View(), kWholeTexture, {20, 9, 6, 2});
    EXPECT_EQ(rig.Video().GetUsage().textures, texturesBefore + 1) << "both sprites should share one texture";
    const VDib screen = rig.Capture();
    // The mask is 0 throughout, so the red picture must leave the ground as it was.
    EXPECT_EQ(RgbAt(screen, 7, 10), kGreen) << "the mask should hold as it does for a sprite made at once";
    EXPECT_EQ(first->ImageWidth(), 6);
}

TEST(Picture, TextCoversItsGlyphsAndNothingElse)
{
    EngineRig rig({}, 128, 96);
    rig.NextFrame(kBlack | kGrey);
    VGlyphFont& keyed = *Resources().CreateGlyphFont(kTestGlyphFont);
    keyed.SetStyle(FontStyle::Keyed);
    // The fraction is dropped: the probes find the first red column at 10, not at 11.
    keyed.DrawText(rig.View(), 10.6f, 20, "a b", 0, kBlack | kRed);
    keyed.Flush(rig.View());
    VGlyphFont& thick = *Resources().CreateGlyphFont(kTestGlyphFont);
    thick.SetStyle(FontStyle::Thick);
    thick.DrawText(rig.View(), 10, 40, "a");
    thick.Flush(rig.View());
    Resources().CreateFontByName(kTestSheetFont)->DrawText(rig.View(), 10, 60, "a b", 0, kBlack | kGreen);

    // The probes sit on both sides of each edge. The block of "a" covers 10 to 15 by 22 to 31, and
    // "b" starts at 10 + 7 + 5 = 22. The thick letter reaches column 16 and has black above it. In
    // the sheet font each character takes 8, so "b" starts at 26.
    const struct {
        int x, y;
        uint32_t colour;
    } probes[] = {{10, 22, kRed},   {15, 31, kRed},   {22, 22, kRed},  {9, 22, kGrey},     {16, 22, kGrey},
                  {10, 21, kGrey},  {10, 32, kGrey},  {21, 22, kGrey}, {16, 41, kRgbMask}, {16, 40, 0},
                  {10, 62, kGreen}, {26, 62, kGreen}, {16, 62, kGrey}, {20, 62, kGrey}};
    const VDib screen = rig.Capture();
    for (const auto& probe : probes)
        EXPECT_EQ(RgbAt(screen, probe.x, probe.y), probe.colour) << probe.x << ", " << probe.y;
}

TEST(Picture, TextSurvivesItsCacheFillingUp)
{
    EngineRig rig({{"data/bars.wft", EncodeGlyphFile(BarGlyphs())}}, 320, 720);
    VGlyphFont font(/*pageCount=*/1);
    font.SetOwner(&Resources());
    font.SetStyle(FontStyle::Keyed);
    ASSERT_TRUE(font.Load("bars.wft"));

    // A page holds 15 of these lines. They are flushed now and then at first, and then too seldom to fit.
    const auto line = [](int number) { return std::to_string(100 + number) + "314159265358979323846264338"; };
    for (int i = 0; i < 70; ++i) {
        // Lines are 10 apart but cells are 14 high. They can overlap because the keyed style
        // leaves the ground alone where a glyph is blank.
        font.DrawText(rig.View(), 10, 5 + 10.0f * i, line(i));
        if (i < 30 && i % 4 == 0)
            font.Flush(rig.View());
    }
    font.Flush(rig.View());
    const VDib screen = rig.Capture();
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(ReadBars(screen, 10, 5 + 10 * i, line(i).size()), line(i));
}

TEST(Picture, AShadowFallsOnClippedGround)
{
    EngineRig rig({}, 200, 150);
    VRenderView& view = rig.View();
    view.SetViewMatrix(Matrix43::Translation({0, 30, -100}));
    rig.NextFrame();
    const std::vector<Vec3> ground = {{-5000, 0, 5000}, {5000, 0, 5000}, {5000, 0, -5000}, {-5000, 0, -5000}};
    view.DrawIndexed(Projected(view, ground), kQuadIndices, ClipMode::kDefault, 0);

    VShadowMaskView mask(96);
    mask.SetOwner(&Resources());
    mask.Create(128, 128);
    mask.SetViewMatrix(LookingDownFrom(60));
    mask.BeginFrame(0, FrameStart::kAll);
    // The caster hangs at 30, halfway between the ground and the eye at 60, so its shadow is twice
    // its size: x from 0 to 40 and z from -40 to 40.
    mask.DrawPrimitives(Projected(mask, {{0, 30, 20}, {20, 30, 20}, {20, 30, -20}, {0, 30, -20}}), 0, 0);
    mask.EndFrame();

    VShadowProjector projector;
    projector.SetSource(&view);
    projector.SetDrawFlags(mask.GetTexture(),
                           Prim::kIgnoreColour | Prim::kTranslucent | Prim::kBlendDarken | Prim::kDepthShadow);
    // Must be the matrix that the mask was drawn with, or the shadow would fall somewhere else.
    projector.SetViewMatrix(LookingDownFrom(60));
    projector.BeginFrame(0, 0);
    // The same ground is drawn a second time, now darkening what is on the screen, so the white
    // ground has to be there already.
    projector.DrawIndexed(Projected(projector, ground), kQuadIndices, ClipMode::kDefault, 0);
    projector.EndFrame();

    const VDib screen = rig.Capture();
    EXPECT_EQ(RgbAt(screen, 100, 75), 0u) << "the ground should end at the far plane";
    // The pixel at 80, 105 shows the ground at x = -20, just as far to the side as the shaded
    // probe below but on the unshaded side.
    for (const auto& [x, y] : {std::pair{0, 149}, {199, 149}, {0, 79}, {199, 79}, {80, 105}})
        EXPECT_LE(ColourDistance(RgbAt(screen, x, y), kRgbMask), 6) << x << ", " << y;
    // This pixel shows the ground at x = 20, z = 0, inside the shadow. White less the mask's 96 is
    // 159, or 0x9F.
    EXPECT_LE(ColourDistance(RgbAt(screen, 120, 105), 0x9F9F9F), 6);
}

TEST(Picture, TextureViewsAndBufferedQuadsReachTheScreen)
{
    EngineRig rig({{"data/red.tga", EncodeTga(SolidImage(4, 4, kBlack | kRed))}}, 200, 150);
    VTextureView canvas;
    canvas.SetOwner(&Resources());
    canvas.SetViewportSize(32, 32);
    canvas.CreateTarget();
    VDrawRect(canvas, {0, 0, 32, 16}, 0, kBlack | kGreen);
    // Sends drawing back to the screen. The canvas can then be used as a texture, with its upper
    // half green and its lower half black.
    canvas.RestoreTarget();
    VDrawTexturedRect(rig.View(), {0, 0, 32, 32}, canvas.GetTexture(), 0, kWhite);

    const auto posts = Resources().CreateTexturedQuad("red.tga", 0, 2);
    posts->SetRect(10, 20, 5, 0);
    posts->SetPositions(std::array{Vec3{0, 0, 100}, Vec3{50, -40, 100}});
    posts->Draw(rig.View(), QuadFacing::Upright);

    const VDib screen = rig.Capture();
    EXPECT_EQ(RgbAt(screen, 16, 8), kGreen);
    EXPECT_EQ(RgbAt(screen, 16, 24), 0u);
    EXPECT_EQ(RgbAt(screen, 100, 57), kRed);
    EXPECT_EQ(RgbAt(screen, 150, 105), kRed);
    EXPECT_EQ(RgbAt(screen, 100, 78), 0u);
}

TEST(Picture, ASteadyFrameOfSpritesAndTextAllocatesNothing)
{
    EngineRig rig({{"data/icon.tga", EncodeTga(SolidImage(8, 8, kWhite))}}, 320, 240);
    const auto sprite = Resources().CreateSprite("icon.tga");
    VGlyphFont& font = *Resources().CreateGlyphFont(kTestGlyphFont);
    const auto drawFrame = [&] {
        // With 200 texts a frame the font's queue also fills up and empties in the middle of a
        // frame, so that path is measured too.
        for (float y = 0; y < 200; ++y) {
            sprite->Draw(rig.View(), kWholeTexture, {y, y, 8, 8});
            font.DrawText(rig.View(), 5, y, R"(Too long for a small string \1\<src=icon.tga scale=0.1> in red)");
        }
        font.Flush(rig.View());
        rig.NextFrame();
    };
    // The first frames load the picture, fill the cache and let the buffers grow. Only the third
    // is counted.
    drawFrame();
    drawFrame();
    const AllocationCounter allocations;
    drawFrame();
    EXPECT_EQ(allocations.Count(), 0u);
}

} // namespace
