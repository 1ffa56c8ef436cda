/*
 * Checks textures from creation to release by drawing them on a 32 by 32 screen and reading pixels
 * back. Small pictures are uploaded, or DDS files assembled in memory are loaded, and the
 * resulting handle is OR-ed into a quad's draw flags. Handle 0 stands for failure when a texture
 * is created and for no texture when one is drawn. Within a test the device keeps its state, so
 * the order of uploads, target switches and draws is often the very thing under test.
 */
#include "video_fixture.h"

#include "engine/core/devices/image_layer.h"
#include "engine/core/images/image_writers.h"
#include "platform/log.h"
#include "support/common/damage.h"

#include <cstring>
#include <thread>

namespace {

using namespace TextureFlag;

class Textures : public VideoTest {
protected:
    /// The texture's colour at a screen pixel when it is stretched over a black screen.
    uint32_t Show(uint32_t texture, int x = 1, int y = 1)
    {
        // The black ground turns alpha into brightness: a red texel with alpha 0x88 reads back as
        // 0x880000, which the DDS format cases rely on.
        ClearTo(kBlack);
        Draw(Quad(kWhite), Prim::kScreenImage | texture);
        return rig.Pixel(x, y);
    }
};

/// The words of a DDS pixel format after its size: flags, four characters, bits, and the masks of RGBA.
using DdsFormat = std::array<uint32_t, 7>;
// In little-endian order the second word is the bytes 44 58 54 31, the characters DXT1. The words
// left out are zero, as a compressed format has no bit count or masks.
constexpr DdsFormat kDxt1{4, 0x31545844};
constexpr DdsFormat kDxt3{4, 0x33545844};
constexpr DdsFormat kDxt5{4, 0x35545844};
// Flag 0x40 announces colour masks and 1 adds the alpha mask, which is the last word here.
constexpr DdsFormat kArgb4444{0x41, 0, 16, 0x0F00, 0x00F0, 0x000F, 0xF000};
constexpr DdsFormat kRgb888{0x40, 0, 24, 0xFF0000, 0x00FF00, 0x0000FF};

// Writes a square image's header and appends the texels unchanged. Nothing compares them with
// `side` or `levels`, so the caller must supply the bytes of every level it announces.
Bytes Dds(uint32_t side, uint32_t levels, const DdsFormat& format, const Bytes& texels)
{
    // The 32 words are the four-byte magic and the 124-byte header. Height, width and level count
    // land in words 3, 4 and 7.
    std::array<uint32_t, 32> header{0x20534444, 124, 0x21007, side, side, 0, 0, levels};
    // The pixel format starts at word 19 with its own size, 32 bytes: this word and the seven
    // copied in behind it.
    header[19] = 32;
    std::copy(format.begin(), format.end(), &header[20]);
    Bytes file(sizeof header + texels.size());
    std::memcpy(file.data(), header.data(), sizeof header);
    std::copy(texels.begin(), texels.end(), file.begin() + sizeof header);
    return file;
}

/// 4 x 4 in red, then 2 x 2 in green, then 1 x 1 in blue.
Bytes ThreeLevelDds()
{
    // Each level is one 8-byte block, even the 2 x 2 and 1 x 1 ones. A block opens with two 5:6:5
    // colours, low byte first, so 00 F8 is 0xF800, red; the zero indices pick the first colour for
    // every texel.
    return Dds(4, 3, kDxt1, {0x00, 0xF8, 0, 0, 0, 0, 0, 0, 0xE0, 0x07, 0, 0, 0, 0, 0, 0, 0x1F, 0x00, 0, 0, 0, 0, 0, 0});
}

TEST_F(Textures, TakePalettesAndPaddedRows)
{
    // A row holds 1 byte at 8 bits and 3 at 24, both short of the four-byte step between rows.
    // Only the second row has the expected colour, so reading rows without the padding fails.
    VDib indexed(1, 2, 8);
    indexed.GetPalette()[7] = {.blue = 0x30, .green = 0x20, .red = 0x10};
    *indexed.Row(1) = 7;
    VDib trueColour(1, 2, 24);
    trueColour.SetPixel24(0, 1, 0x10, 0x20, 0x30);

    for (const VDib* picture : {&indexed, &trueColour}) {
        const int texture = video.CreateTexture(1, 2, 0);
        ASSERT_TRUE(video.UploadTexture(texture, picture->AsPixels()));
        EXPECT_EQ(Show(texture, 1, kSide - 1), 0x102030u) << picture->BitsPerPixel();
    }
}

/// An 8-bit picture with a palette of greys but for index 0, which is pure blue.
VDib GreyPicture(int width, const std::vector<uint8_t>& indices)
{
    // The number of indices must be a multiple of `width`: a remainder would be cut from the
    // height, and the loop would then write past the last row.
    VDib picture(width, static_cast<int>(indices.size()) / width, 8);
    picture.SetBrightnessPalette();
    picture.GetPalette()[0] = {.blue = 0xFF};
    for (size_t i = 0; i < indices.size(); ++i)
        *picture.PixelAt(static_cast<int>(i) % width, static_cast<int>(i) / width) = indices[i];
    return picture;
}

TEST_F(Textures, AGreyPictureKeepsItsGreysAndItsKeyInHalfTheBytesUntilItIsGivenColours)
{
    // Rows of three texels, which are not padded to four bytes.
    const size_t before = video.GetUsage().bytes;
    const int texture = video.CreateTexture(3, 2, kColourKey);
    ASSERT_TRUE(video.UploadTexture(texture, GreyPicture(3, {0, 0x40, 0x80, 0xC0, 0xFF, 0}).AsPixels()));
    // Two bytes for each of six texels make 12, where 32-bit texels would take 24.
    EXPECT_EQ(video.GetUsage().bytes - before, 3 * 2 * 2u);

    // Clearing to red first makes a texel that is cut out read as red, not as the blue it holds.
    const auto shown = [&](int x, int y) {
        video.Clear(kRed, VClear::Both);
        Draw(Quad(kWhite), Prim::kScreenImage | texture);
        // Aims near the middle of a texel: (1, 1) gives 32 / 3 + 5 = 15 across and 16 + 8 = 24
        // down.
        return rig.Pixel(x * kSide / 3 + 5, y * kSide / 2 + 8);
    };
    const auto expect = [&](const std::array<uint32_t, 6>& texels, const char* when) {
        for (int i = 0; i < 6; ++i)
            EXPECT_THAT(shown(i % 3, i / 3), IsColour(texels[i])) << when << ", texel " << i;
    };
    expect({kRed, 0x404040, 0x808080, 0xC0C0C0, kWhite, kRed}, "the key cut out");

    // A single coloured texel must not disturb its neighbours, nor close the holes left by the
    // key.
    ASSERT_TRUE(video.UploadTexture(texture, Picture(1, {kGreen}).AsPixels(), 2, 0));
    expect({kRed, 0x404040, kGreen, 0xC0C0C0, kWhite, kRed}, "a colour written over a grey");
    // The reverse mix: the grey patch fills the hole at texel 0, while texel 5 stays cut out.
    ASSERT_TRUE(video.UploadTexture(texture, GreyPicture(1, {0x20}).AsPixels(), 0, 0));
    expect({0x202020, 0x404040, kGreen, 0xC0C0C0, kWhite, kRed}, "a grey written over colours");
}

TEST_F(Textures, ADrawThatWaitsSeesAGreyTextureAsItWasWhateverIsWrittenToItAfterwards)
{
    // One patch is grey like the texture and the other brings in colour, so both kinds of
    // overwriting are tried against a waiting draw.
    const std::pair<VDib, uint32_t> patches[] = {{GreyPicture(1, {0x20}), 0x202020}, {Picture(1, {kGreen}), kGreen}};
    for (const auto& [patch, colour] : patches) {
        ClearTo(kBlack);
        const int texture = video.CreateTexture(1, 1, 0);
        ASSERT_TRUE(video.UploadTexture(texture, GreyPicture(1, {0x80}).AsPixels()));
        // This left half is still waiting when the patch is uploaded, yet it must show the old
        // 0x80 grey. The right half, drawn afterwards, shows the patch.
        Draw(Quad(kWhite, 0.5f, {0, 0, 16, 32}), Prim::kSortedTranslucent | texture);
        ASSERT_TRUE(video.UploadTexture(texture, patch.AsPixels()));
        Draw(Quad(kWhite, 0.5f, {16, 0, 16, 32}), texture);
        const VDib screen = rig.Capture();
        EXPECT_THAT(RgbAt(screen, 4, 16), IsColour(0x808080)) << patch.BitsPerPixel();
        EXPECT_THAT(RgbAt(screen, 20, 16), IsColour(colour)) << patch.BitsPerPixel();
        video.ReleaseTexture(texture);
    }
}

TEST_F(Textures, APatchIsClippedAndComesAfterWhatWasAlreadyDrawn)
{
    const uint32_t texture = Texture(2, {kRed, kRed});
    Draw(Quad(kWhite, 0, {0, 0, kSide, 8}), Prim::kScreenImage | texture);
    // At (1, -1) the patch's first row lies above the texture and its last column to the right, so
    // just the green texel lands, at (1, 0). The next patch, at x = 2, misses the texture
    // altogether and is refused.
    EXPECT_TRUE(video.UploadTexture(texture, Picture(2, {kBlue, kBlue, kGreen, kBlue}).AsPixels(), 1, -1));
    EXPECT_FALSE(video.UploadTexture(texture, Picture(1, {kBlue}).AsPixels(), 2, 0));
    Draw(Quad(kWhite, 0, {0, 8, kSide, 8}), Prim::kScreenImage | texture);

    const VDib screen = rig.Capture();
    EXPECT_THAT(RgbAt(screen, 30, 2), IsColour(kRed));
    EXPECT_THAT(RgbAt(screen, 2, 10), IsColour(kRed));
    EXPECT_THAT(RgbAt(screen, 30, 10), IsColour(kGreen));
}

TEST_F(Textures, HandlesKeepToTheirRangesAndComeBack)
{
    const LogRecorder log;
    // Second-stage textures are confined to handles 1 to 127. The one after that fails although
    // higher handles are still free.
    for (int handle = 1; handle <= 127; ++handle)
        ASSERT_EQ(video.CreateTexture(1, 1, kSecondStage), handle);
    EXPECT_EQ(video.CreateTexture(1, 1, kSecondStage), 0);
    for (int handle = 128; handle <= 2047; ++handle)
        ASSERT_EQ(video.CreateTexture(1, 1, 0), handle);
    EXPECT_EQ(video.CreateTexture(1, 1, 0), 0);

    // Releasing twice must count once, leaving 2047 - 1 textures. The two impossible sizes must
    // not use up the freed handle, which the last creation gets back.
    video.ReleaseTexture(500);
    video.ReleaseTexture(500);
    EXPECT_EQ(video.GetUsage().textures, 2046);
    EXPECT_EQ(video.CreateTexture(0, 1, 0), 0);
    EXPECT_EQ(video.CreateTexture(1 << 20, 1, 0), 0);
    EXPECT_EQ(video.CreateTexture(1, 1, 0), 500);
}

TEST_F(Textures, ANameThatTheDriverReusesIsBoundAfresh)
{
    // The colour changes each round, so a binding remembered from a released texture would show
    // the previous round's colour.
    for (const uint32_t colour : {kRed, kGreen, kBlue}) {
        const uint32_t texture = Texture(1, {colour});
        EXPECT_THAT(Show(texture), IsColour(colour));
        video.ReleaseTexture(texture);
        video.Present();
    }
}

TEST_F(Textures, MayBeMadeOnAnotherThreadWhileFramesAreDrawn)
{
    uint32_t texture = 0;
    // The new texture is made before the exchange hands back the old one for release. The last one
    // outlives the loop, and the main thread reads `texture` only after the join.
    std::thread loader([&] {
        for (int i = 0; i < 200; ++i)
            video.ReleaseTexture(std::exchange(texture, Texture(1, {kGreen})));
    });
    for (int i = 0; i < 20; ++i) {
        // The first handle outside the second-stage range is one the loader keeps taking and
        // giving back, so these draws meet a texture that comes and goes.
        Draw(Quad(kWhite), kLastSecondHandle + 1);
        video.Present();
    }
    loader.join();
    EXPECT_THAT(Show(texture), IsColour(kGreen));
}

TEST_F(Textures, MipLevelsAverageWhatIsTooSmallToSee)
{
    // Squeezed into one pixel, the average is 255 / 8, about 0x20. Without mip levels the sample
    // falls in the middle of the row, where the texels are black.
    const std::vector<uint32_t> oneWhiteInEight = {kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack};
    const auto shrunk = [&](uint32_t flags) {
        Draw(Quad(kWhite, 0, {0, 0, 1, 1}), Texture(8, oneWhiteInEight, flags));
        return rig.Pixel(0, 0);
    };
    EXPECT_THAT(shrunk(kMipmaps), IsColour(0x202020));
    EXPECT_THAT(shrunk(kMipmaps | kFullDetail), IsColour(kBlack));
    video.SetTextureQuality({.mipmaps = false});
    EXPECT_THAT(shrunk(kMipmaps), IsColour(kBlack));
}

TEST_F(Textures, EveryDdsFormatDraws)
{
    // The second case announces 0 levels and still draws. In the 4:4:4:4 case the bytes 0F 80 form
    // 0x800F: blue 15 at alpha 8 of 15, which is 0x88 over black.
    const struct {
        Bytes file;
        uint32_t expected;
    } cases[] = {
        {ThreeLevelDds(), kRed},
        {Dds(4, 0, kDxt3, {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x00, 0xF8, 0, 0, 0, 0, 0, 0}), 0x880000},
        {Dds(4, 1, kDxt5, {0x40, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x07, 0, 0, 0, 0, 0, 0}), 0x004000},
        {Dds(1, 1, kArgb4444, {0x0F, 0x80}), 0x000088},
        {Dds(1, 1, kRgb888, {0x30, 0x20, 0x10}), 0x102030},
    };
    for (const auto& c : cases)
        EXPECT_THAT(Show(video.CreateTextureFromDds(c.file, 0)), IsColour(c.expected));
}

TEST_F(Textures, LowerDetailSkipsDdsLevelsUnlessForbidden)
{
    video.SetTextureQuality({.detail = 1});
    EXPECT_THAT(Show(video.CreateTextureFromDds(ThreeLevelDds(), 0)), IsColour(kGreen));
    EXPECT_THAT(Show(video.CreateTextureFromDds(ThreeLevelDds(), kFullDetail)), IsColour(kRed));
    // More levels to skip than the file has ends at the smallest one, here the blue 1 x 1.
    video.SetTextureQuality({.detail = 9});
    EXPECT_THAT(Show(video.CreateTextureFromDds(ThreeLevelDds(), 0)), IsColour(kBlue));
}

TEST_F(Textures, DamagedDdsFilesDoNoHarm)
{
    // The second file is uncompressed: 2 x 2 and 1 x 1 texels of two bytes make its 10 bytes.
    for (const Bytes& sound : {ThreeLevelDds(), Dds(2, 2, kArgb4444, Bytes(10))}) {
        DriveDamage(sound, [&](const Bytes& file) {
            const int texture = video.CreateTextureFromDds(file, kMipmaps);
            Draw(Quad(kWhite), texture);
            video.ReleaseTexture(texture);
        });
        // Created after the damaged runs, so the count of one belongs to the truncated file below.
        const LogRecorder log;
        EXPECT_EQ(video.CreateTextureFromDds(ByteSpan(sound).first(sound.size() - 1), 0), 0);
        EXPECT_EQ(log.Count("cut short"), 1);
    }
}

TEST_F(Textures, ARenderTargetIsUprightClearedWhenBoundAndHasItsOwnDepth)
{
    const int target = video.CreateTexture(8, 8, kRenderTarget);
    Draw(Quad(kBlue, 0.1f), 0);
    video.SetRenderTarget(target);
    Draw(Quad(kWhite, 0.1f), 0);
    // Binding the same target again must wipe the white quad and its depth of 0.1, which would
    // otherwise hide the two quads that follow.
    video.SetRenderTarget(target);
    Draw(Quad(kRed, 0.5f, {0, 0, 4, 4}), 0);
    Draw(Quad(kGreen, 0.9f, {0, 0, 8, 4}), 0);
    video.SetRenderTarget(0);
    // Each target pixel covers 4 x 4 on the screen, so column 15 shows texel 3 and column 16 texel
    // 4. The lower half was never drawn after the clear and is transparent, so the screen's blue
    // remains.
    Draw(Quad(kWhite), Prim::kScreenImage | target);

    const VDib screen = rig.Capture();
    EXPECT_THAT(RgbAt(screen, 15, 15), IsColour(kRed));
    EXPECT_THAT(RgbAt(screen, 16, 15), IsColour(kGreen));
    EXPECT_THAT(RgbAt(screen, 15, 16), IsColour(kBlue));
}

TEST_F(Textures, ADrawThatWouldReadItsOwnTargetIsLeftOut)
{
    const int target = video.CreateTexture(8, 8, kRenderTarget | kSecondStage);
    const uint32_t white = Texture(1, {kWhite});
    ClearTo(kBlack);
    video.SetRenderTarget(target);
    Draw(Quad(kGreen, 0.5f, {0, 0, 4, 8}), 0);
    // The target is named as the first texture here and as the second one in the next draw. Either
    // would leave red in it.
    Draw(Quad(kRed), target);
    Draw(Quad(kRed), white | target << Prim::kSecondTextureShift | Prim::kAddSecondTexture);
    video.SetRenderTarget(0);
    Draw(Quad(kWhite), Prim::kScreenImage | target);

    const VDib screen = rig.Capture();
    EXPECT_THAT(RgbAt(screen, 8, 16), IsColour(kGreen));
    EXPECT_THAT(RgbAt(screen, 24, 16), IsColour(kBlack));
}

TEST_F(Textures, ABackdropLayerStretchesScrollsAndTints)
{
    const std::unique_ptr<VImageLayer> layer = video.CreateImageLayer();
    ASSERT_TRUE(layer->Load(EncodePng(Picture(2, {kRed, kGreen})), VImageLayerMode::Backdrop));
    layer->Draw(kWhite);
    EXPECT_THAT(rig.Pixel(0, 0), IsColour(kRed));
    EXPECT_THAT(rig.Pixel(kSide - 1, kSide - 1), IsColour(kGreen));

    // Added to the centre of pixel 23, 23.5 / 32, this offset gives 1.25, which wraps round to
    // 0.25, the middle of the red texel.
    layer->SetTextureOffset(0.5f + 0.5f / kSide, 0);
    layer->Draw(kWhite);
    EXPECT_THAT(rig.Pixel(23, 0), IsColour(kRed));

    // An empty layer still draws its tint: half-transparent white over red gives 0xFF8080. Its
    // texture must be gone as well.
    layer->MakeEmpty();
    layer->Draw(0x80FFFFFF);
    EXPECT_THAT(rig.Pixel(23, 0), IsColour(0xFF8080));
    EXPECT_EQ(video.GetUsage().textures, 0);
}

TEST_F(Textures, ADocumentLayerShowsAPartUnscaled)
{
    const std::unique_ptr<VImageLayer> layer = video.CreateImageLayer();
    ASSERT_TRUE(layer->Load(EncodeBmp(Picture(1, {kRed, kGreen, kBlue})), VImageLayerMode::Document));
    EXPECT_EQ(layer->GetHeight(), 3);
    layer->DrawPart(0, 1, {10, 10, 8, 8}, kWhite);
    const VDib screen = rig.Capture();
    EXPECT_THAT(RgbAt(screen, 10, 10), IsColour(kGreen));
    EXPECT_THAT(RgbAt(screen, 10, 11), IsColour(kBlue));
    // OR-ing the two pixels gives black only if both are black, so nothing is drawn below or
    // beside the picture.
    EXPECT_THAT(RgbAt(screen, 10, 12) | RgbAt(screen, 11, 10), IsColour(kBlack));

    EXPECT_TRUE(layer->Load(ThreeLevelDds(), VImageLayerMode::Document));
    const LogRecorder log;
    EXPECT_FALSE(layer->Load(Bytes(40, 'x'), VImageLayerMode::Document));
}

} // namespace
