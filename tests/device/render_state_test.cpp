/*
 * Draws quads with one set of flags after another and checks the resulting pixels, and for
 * batching the frame's draw calls and allocations. The common pattern is a table of cases, each
 * cleared, drawn and read back, with expected colours worked out by hand. Reading a pixel or
 * capturing the screen brings out what was put off, so the order of drawing, changing textures or
 * fog, and reading is part of what is tested.
 */
#include "video_fixture.h"

#include "support/common/allocation_counter.h"

namespace {

using namespace Prim;
using Drawing = VideoTest;

TEST_F(Drawing, EachBlendCountsTheRightAlphas)
{
    // Texel and vertex are both half opaque. Their colours multiply to (200, 100, 0), over a grey of 100.
    const uint32_t texture = Texture(1, {0x80C8C8C8});
    const Corners quad = Quad(0x80FF8000);
    // A plain Draw weighs by the product of both alphas, about a quarter: red is 200 x 0.25 + 100
    // x 0.75 = 125, or 0x7D. With kIgnoreColour the texel's half counts alone and gives 150, until
    // kTranslucent brings the quarter back. Indexed, no flags means opaque, kDeferred weighs by a
    // half, and kBlendAdd adds the full colour, where red stops at 255.
    const struct {
        bool indexed;
        uint32_t flags;
        uint32_t expected;
    } cases[] = {
        {false, 0, 0x7D644B},
        {false, kBlendAdd, 0x967D64},
        {false, kBlendMultiply, 0x5F554B},
        {false, kBlendDarken, 0x505A64},
        {false, kIgnoreColour, 0x969696},
        {false, kIgnoreColour | kTranslucent, 0x7D7D7D},
        {true, 0, 0xC86400},
        {true, kDeferred, 0x966432},
        {true, kTranslucent, 0x7D644B},
        {true, kBlendAdd, 0xFFC864},
    };
    for (const auto& c : cases) {
        ClearTo(0xFF646464);
        c.indexed ? DrawIndexed(quad, c.flags | texture) : Draw(quad, c.flags | texture);
        EXPECT_THAT(Middle(), IsColour(c.expected)) << std::hex << c.flags << " indexed " << c.indexed;
    }
}

TEST_F(Drawing, EachDepthModeTestsAndWritesAsItSays)
{
    const struct {
        uint32_t flags;
        float depth; ///< Against a wall at 0.5.
        bool shows;
        bool writes;
    } cases[] = {
        {0, 0.2f, true, true},
        {0, 0.5f, true, false},
        {0, 0.5000004f, false, false},
        {kDepthDecal, 0.5000004f, true, false},
        {kDepthShadow, 0.2f, true, false},
        {kDepthDecal, 0.51f, false, false},
        {kDepthOff, 0.9f, true, false},
        {kDepthOff, 0.2f, true, false},
        {kTranslucent, 0.2f, true, false},
        {kTranslucent, 0.9f, false, false},
        {kBlendAdd, 0.2f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " at " << c.depth);
        ClearTo(kWhite);
        Draw(Quad(kBlack), 0);
        // At 0.5000004 the quad is a hair behind the wall: a plain one fails, and kDepthDecal
        // forgives that much but not 0.51.
        Draw(Quad(kRed, c.depth), c.flags);
        EXPECT_THAT(Middle(), IsColour(c.shows ? kRed : kBlack));
        // Green at 0.4 is hidden only if red left its depth of 0.2 behind. Where red lies at 0.5
        // or farther, green shows either way and `writes` tells nothing.
        Draw(Quad(kGreen, 0.4f), 0);
        EXPECT_THAT(Middle(), IsColour(c.writes ? kRed : kGreen));
    }

    ClearTo(kBlack);
    Draw(Quad(kBlue, 1.0f), 0);
    EXPECT_THAT(Middle(), IsColour(kBlue)) << "the far plane itself was clipped";
}

TEST_F(Drawing, APictureAtOneToOneIsPixelExact)
{
    const std::vector<uint32_t> texels = {kRed, kGreen, kBlue, 0xFF123456, kWhite, 0xFF808080};
    const uint32_t texture = Texture(3, texels);
    for (const uint32_t filter : {kNearest, 0u}) {
        ClearTo(kBlack);
        Draw(Quad(kWhite, 0, {5, 7, 3, 2}), filter | texture);
        const VDib screen = rig.Capture();
        // The loops go one pixel beyond the picture on each side, where the screen must have
        // stayed black.
        for (int y = -1; y <= 2; ++y) {
            for (int x = -1; x <= 3; ++x) {
                const bool inside = x >= 0 && x < 3 && y >= 0 && y < 2;
                EXPECT_EQ(RgbAt(screen, 5 + x, 7 + y), inside ? texels[y * 3 + x] & kRgbMask : 0) << x << ',' << y;
            }
        }
    }
}

TEST_F(Drawing, FiltersAndWrapsAsAsked)
{
    const uint32_t texture = Texture(2, {kBlack, kWhite});
    const struct {
        uint32_t flags;
        int x;
        uint32_t expected;
    } cases[] = {{kNearest, 15, 0}, {0, 15, 0x787878}, {0, 0, 0x787878}, {kClampUV, 0, 0}};
    // Each texel is 16 pixels wide. Pixel 15 lies 0.47 of the way from black's centre to white's,
    // which gives 0x78. Pixel 0 lies as far outside black's centre, so wrapping mixes in the white
    // from the other end, and clamping leaves it black.
    for (const auto& c : cases) {
        Draw(Quad(kWhite), c.flags | kDepthOff | texture);
        EXPECT_THAT(rig.Pixel(c.x, 3), IsColour(c.expected)) << std::hex << c.flags;
    }
}

TEST_F(Drawing, TexturesAreInterpolatedInPerspective)
{
    // With the right edge three times as far away, the texture's middle lies three quarters across.
    Corners quad = Quad(kWhite);
    // At three quarters across, u / w is 0.75 / 3 = 0.25 and 1 / w is 0.25 + 0.25 = 0.5, so u is
    // 0.5. Of 32 pixels that is the 24th; without perspective the change would come at 16.
    quad[1].rhw = quad[2].rhw = 1 / 3.0f;
    Draw(quad, kNearest | Texture(2, {kRed, kGreen}));
    EXPECT_THAT(rig.Pixel(23, 3), IsColour(kRed));
    EXPECT_THAT(rig.Pixel(24, 3), IsColour(kGreen));
}

TEST_F(Drawing, TheSecondTextureUsesItsOwnUVs)
{
    const uint32_t flags = WithSecondTexture(kNearest | Texture(1, {0xFF808080}),
                                             Texture(2, {kBlack, 0xFF40FF00}, TextureFlag::kSecondStage));
    Corners quad = Quad(kWhite);
    // All corners get the centre of the second texel, 0xFF40FF00. Multiplied with grey its red is
    // 0x40 x 0x80 / 255 = 0x20; added it is 0xC0, and green stops at 0xFF.
    for (VVertex& corner : quad)
        corner.u2 = 0.75f;
    Draw(quad, flags);
    EXPECT_THAT(rig.Pixel(1, 1), IsColour(0x208000));
    Draw(quad, flags | kAddSecondTexture);
    EXPECT_THAT(rig.Pixel(1, 1), IsColour(0xC0FF80));
}

TEST_F(Drawing, HolesHideNothingBehindThem)
{
    for (const uint32_t flags :
         {kAlphaTest | Texture(2, {0x20FFFFFF, kRed}), Texture(2, {kBlue, kRed}, TextureFlag::kColourKey)}) {
        ClearTo(kBlack);
        // The near quad goes first, so a hole that wrote its depth of 0.2 would keep out the green
        // at 0.8.
        DrawIndexed(Quad(kWhite, 0.2f), flags | kNearest);
        Draw(Quad(kGreen, 0.8f), 0);
        EXPECT_THAT(rig.Pixel(4, 4), IsColour(kGreen));
        EXPECT_THAT(rig.Pixel(28, 4), IsColour(kRed));
    }
}

TEST_F(Drawing, FogThickensWithCameraDepth)
{
    // Camera depth is the second figure divided by rhw, which is why the corners get 10 /
    // cameraDepth. At 125 a quarter of the fog applies: red falls to 0xBF and blue rises to 0x40.
    // An adding quad fades to black instead, or the fog's colour would be added twice.
    video.SetDepthRange(1, 10);
    video.SetFog(100, 200, kBlue);
    const struct {
        bool on;
        uint32_t flags;
        float cameraDepth;
        uint32_t expected;
    } cases[] = {
        {true, kFog, 50, kRed}, {true, kFog, 125, 0xBF0040}, {true, kFog, 300, kBlue},
        {true, 0, 300, kRed},   {false, kFog, 300, kRed},    {true, kFog | kBlendAdd, 150, 0x800000},
    };
    for (const auto& c : cases) {
        ClearTo(kBlack);
        video.EnableFog(c.on);
        Corners quad = Quad(kRed);
        for (VVertex& corner : quad)
            corner.rhw = 10 / c.cameraDepth;
        Draw(quad, c.flags);
        video.EnableFog(!c.on); // Too late for a quad that has been sent.
        EXPECT_THAT(Middle(), IsColour(c.expected)) << c.cameraDepth;
    }
}

TEST_F(Drawing, FoggedAndClearQuadsOfOneFrameEachKeepTheirOwnLook)
{
    video.SetDepthRange(1, 10);
    video.SetFog(100, 200, kBlue);
    video.EnableFog(true);
    ClearTo(kBlack);
    const VPixelRect left{0, 0, kSide / 2, kSide}, right{kSide / 2, 0, kSide / 2, kSide};
    const uint32_t texture = Texture(1, {kGreen});
    const auto far = [](Corners quad) {
        for (VVertex& corner : quad)
            corner.rhw = 10.0f / 300;
        return quad;
    };
    // In turn, so that the clear quads come after fogged ones of the same kind, and the add blend after the normal.
    Draw(far(Quad(kRed, 0.5f, left)), kFog);
    Draw(far(Quad(kRed, 0.5f, right)), 0);
    // At depth 300 the fog is full, so this quad adds nothing and the left stays blue. The right
    // half has no fog, and red plus green gives yellow.
    Draw(far(Quad(kWhite, 0.4f, left)), kFog | kBlendAdd | texture);
    Draw(far(Quad(kWhite, 0.4f, right)), kBlendAdd | texture);
    EXPECT_THAT(rig.Pixel(4, 16), IsColour(kBlue));
    EXPECT_THAT(rig.Pixel(28, 16), IsColour(0xFFFF00));
}

TEST_F(Drawing, DeferredPrimitivesComeLastAndFarToNear)
{
    const auto at = [](uint32_t colour, float rhw) {
        Corners quad = Quad(colour, 1 - rhw);
        for (VVertex& corner : quad)
            corner.rhw = rhw;
        return quad;
    };
    // Sent from near to far, to be drawn the other way round. Blue is drawn at once; half green
    // over it gives 0x00807F, and half red over that 0x80403F.
    const uint32_t texture = Texture(1, {kGreen});
    Draw(at(0x80FF0000, 0.8f), kSortedTranslucent);
    DrawIndexed(at(0x80FFFFFF, 0.5f), kSortedTranslucent | texture);
    // The handle is free again and goes to a blue texture while the draw that used it still waits.
    // That draw must keep the green one.
    video.ReleaseTexture(texture);
    ASSERT_EQ(Texture(1, {kBlue}), texture);
    Draw(at(kWhite, 0.1f), texture);
    EXPECT_THAT(Middle(), IsColour(0x80403F));

    Draw(Quad(kRed), kDeferred | kDepthOff);
    Draw(Quad(kGreen), kDepthOff);
    EXPECT_THAT(Middle(), IsColour(kGreen)) << "without depth nothing is deferred";
}

TEST_F(Drawing, ADeferredPrimitiveSeesItsTexturesAsTheyWereAtTheCall)
{
    for (const uint32_t flags : {0u, TextureFlag::kMipmaps}) {
        ClearTo(kBlack);
        const uint32_t texture = Texture(2, {kGreen, kGreen, kGreen, kGreen}, flags);
        const uint32_t second = Texture(1, {kWhite}, TextureFlag::kSecondStage) << kSecondTextureShift;
        Draw(Quad(kWhite, 0.5f, {0, 0, 16, 32}), kSortedTranslucent | texture | second);
        // Both textures change while the left quad waits: green to blue and white to red. The left
        // must still show green times white, and the right, sent afterwards, the new blue.
        video.UploadTexture(texture, Picture(2, {kBlue, kBlue, kBlue, kBlue}).AsPixels());
        video.UploadTexture(second >> kSecondTextureShift, Picture(1, {kRed}).AsPixels());
        Draw(Quad(kWhite, 0.5f, {16, 0, 16, 32}), texture);
        const VDib screen = rig.Capture();
        EXPECT_THAT(RgbAt(screen, 4, 16), IsColour(kGreen)) << flags;
        EXPECT_THAT(RgbAt(screen, 20, 8), IsColour(kBlue)) << "what is drawn after the change sees it";
        Draw(Quad(kWhite), texture | second);
        EXPECT_THAT(Middle(), IsColour(kBlack)) << "blue times red";
        video.ReleaseTexture(texture);
        video.ReleaseTexture(second >> kSecondTextureShift);
    }
}

TEST_F(Drawing, LinesAndWireframesLeaveTheInsideEmpty)
{
    for (const uint32_t kind : {kLines, kWireframe}) {
        ClearTo(kBlack);
        Corners quad = Quad(kWhite, 0, {4, 4, 20, 20});
        // Takes the level edges off the border between two rows, so that they fall on rows 4 and
        // 24. The pixel tested inside, (18, 8), lies off both diagonals.
        for (VVertex& corner : quad)
            corner.y += 0.5f;
        Draw(quad, kind);
        const VDib screen = rig.Capture();
        EXPECT_THAT(RgbAt(screen, 14, 4), IsColour(kWhite));
        EXPECT_THAT(RgbAt(screen, 14, 24), IsColour(kWhite));
        EXPECT_THAT(RgbAt(screen, 18, 8), IsColour(kBlack));
    }
}

TEST_F(Drawing, TrianglesWithMissingVerticesAreLeftOut)
{
    const Corners quad = Quad(kRed);
    // Only the first triangle counts: the second uses the null vertex, the third an index beyond
    // the four, and the last index has no partners.
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3, 0, 2, 9000, 1};
    video.DrawIndexed(std::array<const VVertex*, 4>{&quad[0], &quad[1], &quad[2], nullptr}, indices, 0);
    video.Present();
    EXPECT_EQ(video.GetFrameStats().triangles, 1);
    EXPECT_THAT(rig.Pixel(28, 4), IsColour(kRed));
}

TEST_F(Drawing, RunsOfOneStateShareADrawCall)
{
    const uint32_t first = Texture(1, {kRed});
    const uint32_t second = Texture(1, {kGreen});
    for (int i = 0; i < 300; ++i)
        Draw(Quad(kWhite, 0, {i % kSide, 0, 1, 1}), kScreenImage | (i < 200 ? first : second));
    video.Present();
    EXPECT_EQ(video.GetFrameStats().polygonDraws, 300);
    EXPECT_EQ(video.GetFrameStats().drawCalls, 2);
}

TEST_F(Drawing, APrimitiveJoinsAnEarlierRunOnlyWhereOrderCannotShow)
{
    const uint32_t red = Prim::kOverlay | Texture(1, {kRed});
    const uint32_t green = Prim::kOverlay | Texture(1, {kGreen});
    const struct {
        VPixelRect last;
        int drawCalls;
    } cases[] = {{{0, 26, 4, 4}, 2}, {{26, 2, 4, 4}, 3}, {{-5000, 2, 9000, 4}, 3}};
    // The second red quad may join the first only if it does not overlap the green one drawn
    // between them. At (0, 26) it is clear of it; at (26, 2) they share two rows. The quad 9000
    // wide reaches far off the screen on both sides and must still be found to overlap.
    for (const auto& c : cases) {
        Draw(Quad(kWhite, 0, {0, 0, 4, 4}), red);
        Draw(Quad(kWhite, 0, {26, 0, 4, 4}), green);
        Draw(Quad(kWhite, 0, c.last), red);
        video.Present();
        EXPECT_EQ(video.GetFrameStats().drawCalls, c.drawCalls);
        EXPECT_THAT(rig.Pixel(27, 0), IsColour(kGreen));
        EXPECT_THAT(rig.Pixel(std::clamp(c.last.x + c.last.width - 2, 0, 28), c.last.y), IsColour(kRed));
    }

    // More layers than one batch has runs.
    for (int i = 0; i <= 300; ++i)
        Draw(Quad(kWhite), i % 2 ? red : green);
    // The last i is 300, an even number, so green is on top.
    EXPECT_THAT(Middle(), IsColour(kGreen));
}

TEST_F(Drawing, APrimitiveWithoutATextureSharesTheRunOfOneWithATexture)
{
    const uint32_t green = kScreenImage | Texture(1, {kGreen});
    const struct {
        std::array<uint32_t, 3> flags;
        int drawCalls;
    } cases[] = {
        {{green, kScreenImage, green}, 1},
        {{kScreenImage, green, kScreenImage}, 1}, // The run takes the texture that comes.
        // The third lies too near the second to join the first.
        {{green, kScreenImage | Prim::kBlendAdd, green}, 3},
        {{green, kScreenImage | Prim::kLines, green}, 3},
    };
    for (const auto& c : cases) {
        ClearTo(kBlack);
        for (int i = 0; i < 3; ++i) {
            const bool textured = c.flags[i] & Prim::kTextureMask;
            Corners quad = Quad(textured ? kWhite : kRed, 0, {8 * i, 0, 4, 4});
            for (VVertex& corner : quad)
                corner.u2 = -3; // Not read with one texture, and not to be taken for none.
            Draw(quad, c.flags[i]);
        }
        video.Present();
        EXPECT_EQ(video.GetFrameStats().drawCalls, c.drawCalls);
        for (int i = 0; i < 3; ++i) {
            // Lines leave the middle of their quad empty, so there is no colour to check there.
            if (Prim::IsLineList(c.flags[i]))
                continue;
            EXPECT_THAT(rig.Pixel(8 * i + 2, 2), IsColour(c.flags[i] & Prim::kTextureMask ? kGreen : kRed)) << i;
        }
    }
}

TEST_F(Drawing, ASteadyFrameAllocatesNothing)
{
    const uint32_t texture = Texture(1, {kRed});
    const auto frame = [&] {
        video.BeginScene();
        ClearTo(kBlack);
        for (int i = 0; i < 50; ++i) {
            Draw(Quad(kWhite), kScreenImage | texture);
            DrawIndexed(Quad(kWhite), kSortedTranslucent);
        }
        video.EndScene();
        video.Present();
    };
    // The first two frames let the buffers grow to the size they need; the counter starts after
    // them and sees only a repeat of the same work.
    frame();
    frame();
    const AllocationCounter allocations;
    frame();
    EXPECT_EQ(allocations.Count(), 0u);
}

} // namespace
