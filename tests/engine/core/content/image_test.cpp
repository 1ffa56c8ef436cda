/*
 * Makes pictures with known pixels, passes them through the encoders, decoders and edits, and
 * compares the results pixel by pixel. Files that the project's own writers do not produce are
 * spelled out as bytes, written with libpng or libjpeg, or made by patching header fields at fixed
 * offsets. Refusals are checked through the log as well, since a missing picture alone would not
 * tell which check stopped it. The ZIP reader is tested at the end in the same manner.
 */
#include "engine/core/files/zip_reader.h"
#include "engine/core/images/image_decoders.h"
#include "engine/core/images/image_edits.h"
#include "platform/log.h"
#include "support/common/damage.h"
#include "support/common/temp_folder.h"
#include "support/content/test_bitmaps.h"
#include "support/content/test_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>

namespace {

/// Every pixel differs, and the rows of the 24-bit kind need padding.
VDib Ramp(int bitsPerPixel, int width = 5, int height = 3)
{
    VDib image(width, height, bitsPerPixel);
    // At the default size a row has at most 20 bytes and rows start 50 apart, so no value repeats.
    // Larger pictures wrap around at 256.
    for (int y = 0; y < height; ++y)
        for (int byte = 0; byte < width * image.BytesPerPixel(); ++byte)
            image.Row(y)[byte] = static_cast<uint8_t>(y * 50 + byte);
    return image;
}

void ExpectSame(const std::unique_ptr<VDib>& got, const VDib& expected)
{
    // The assertion leaves only this helper, which is enough to keep the lines below from using a
    // null picture.
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Width(), expected.Width());
    EXPECT_EQ(got->BitsPerPixel(), expected.BitsPerPixel());
    // Height needs no check of its own: with equal width and depth, another height changes the
    // number of bytes.
    EXPECT_TRUE(std::ranges::equal(got->Pixels(), expected.Pixels()));
}

// clang-format off
/// 1 x 2, 8 bits, with two palette entries.
const Bytes kPaletteBmp = {
    'B', 'M', 70, 0, 0, 0,  0, 0, 0, 0,  62, 0, 0, 0,
    40, 0, 0, 0,  1, 0, 0, 0,  2, 0, 0, 0,  1, 0,  8, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,
    2, 0, 0, 0,  0, 0, 0, 0,
    1, 2, 3, 0,  4, 5, 6, 0,
    0, 0, 0, 0,  1, 0, 0, 0};

/// 1 x 2, 24 bits, with an id of two bytes.
const Bytes kTga = {2, 0, 2,  0, 0, 0, 0, 0,  0, 0, 0, 0,  1, 0, 2, 0,  24, 0,  'i', 'd',  1, 2, 3,  4, 5, 6};
// clang-format on

Bytes OnePixelPng(uint32_t format, const void* pixel, const void* colourMap = nullptr)
{
    // The two colour map entries matter only for formats that use a map; the others pass none.
    png_image png{.version = PNG_IMAGE_VERSION, .width = 1, .height = 1, .format = format, .colormap_entries = 2};
    Bytes file(1000);
    png_alloc_size_t size = file.size();
    png_image_write_to_memory(&png, file.data(), &size, false, pixel, 0, colourMap);
    // The call has replaced size with the number of bytes written, so the unused rest of the 1000
    // is cut off.
    file.resize(size);
    return file;
}

/// A picture of 8 bits whose every pixel has a colour of its own.
VDib PalettePicture()
{
    VDib image = Ramp(8);
    image.SetBrightnessPalette(10, 0, 250);
    return image;
}

// Compares colours as GetPixel32 reports them and not raw bytes, so palettes count by the colour
// they give and row padding does not count.
void ExpectSamePicture(const std::unique_ptr<VDib>& got, const VDib& expected, const std::string& what)
{
    ASSERT_TRUE(got) << what;
    ASSERT_EQ(got->BitsPerPixel(), expected.BitsPerPixel()) << what;
    ASSERT_EQ(std::pair(got->Width(), got->Height()), std::pair(expected.Width(), expected.Height())) << what;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(got->GetPixel32(x, y), expected.GetPixel32(x, y)) << what << " at " << x << ", " << y;
}

// The defaults describe a grey baseline file with Huffman coding. A filled scan list replaces the
// library's own division into scans.
struct JpegSettings {
    uint8_t level = 120;
    J_COLOR_SPACE colours = JCS_GRAYSCALE;
    bool arithmetic = false;
    bool progressive = false;
    std::vector<jpeg_scan_info> scans;
};

/// A flat picture of one grey level, or of CMYK ink.
Bytes FlatJpeg(int width, int height, const JpegSettings& settings)
{
    jpeg_error_mgr errors;
    jpeg_compress_struct codec;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    // A null pointer makes jpeg_mem_dest allocate the buffer itself, and the caller then has to
    // free it.
    uint8_t* file = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&codec, &file, &size);
    codec.image_width = width;
    codec.image_height = height;
    codec.input_components = settings.colours == JCS_CMYK ? 4 : 1;
    codec.in_color_space = settings.colours;
    // The defaults depend on the input colour space, so that is set before this call, and the
    // special settings follow it because it would overwrite them.
    jpeg_set_defaults(&codec);
    codec.arith_code = settings.arithmetic;
    if (settings.progressive)
        jpeg_simple_progression(&codec);
    if (!settings.scans.empty()) {
        // The library keeps this pointer and does not copy the list, so settings has to live until
        // the compression is finished.
        codec.scan_info = settings.scans.data();
        codec.num_scans = static_cast<int>(settings.scans.size());
    }
    jpeg_start_compress(&codec, true);
    Bytes row(width * codec.input_components, settings.level);
    while (codec.next_scanline < codec.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&codec, &line, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    // The pointer and size are final only after jpeg_finish_compress. Destroying the codec does
    // not release the buffer, hence the copy and the free.
    Bytes bytes(file, file + size);
    std::free(file);
    return bytes;
}

/// The first scan gives the mean of each block, and each coefficient after it takes two more: one for its high bits
/// and one for its lowest.
std::vector<jpeg_scan_info> ManyScans()
{
    std::vector<jpeg_scan_info> scans = {{1, {0}, 0, 0, 0, 0}};
    // With DCTSIZE2 at 64 this adds 2 * 63 scans to the first, 127 in all. All the high-bit scans
    // come before the refinements that build on them.
    for (const auto& [high, low] : {std::pair(0, 1), std::pair(1, 0)})
        for (int k = 1; k < DCTSIZE2; ++k)
            scans.push_back({1, {0}, k, k, high, low});
    return scans;
}

TEST(Images, EachVariantGivesItsTopLeftPixel)
{
    // Index 1 picks the map's second entry, RGBA 10, 20, 30, 40, which reads as 30, 20, 10, 40 in
    // BGRA order. The 16-bit values keep their upper byte, 0x1111 becoming 0x11, with no gamma
    // change.
    const uint8_t grey = 77, index = 1, colourMap[] = {0, 0, 0, 255, 10, 20, 30, 40};
    const uint16_t deep[] = {0x1111, 0x2222, 0x3333, 0xFFFF};
    Bytes greyTga = kTga;
    // Byte 16 of a TGA header is the depth. At 8 bits the two rows are the bytes 1 and 2, and the
    // rows run from the bottom up, so the top pixel is 2.
    greyTga[16] = 8;
    const struct {
        const char* what;
        Bytes file;
        int bitsPerPixel;
        VBgra pixel;
    } cases[] = {
        {"palette BMP", kPaletteBmp, 8, {4, 5, 6, 255}},
        {"TGA with an id", kTga, 24, {4, 5, 6, 255}},
        {"grey TGA", greyTga, 8, {2, 2, 2, 255}},
        {"grey PNG", OnePixelPng(PNG_FORMAT_GRAY, &grey), 24, {77, 77, 77, 255}},
        {"palette PNG", OnePixelPng(PNG_FORMAT_RGBA_COLORMAP, &index, colourMap), 32, {30, 20, 10, 40}},
        {"16-bit PNG", OnePixelPng(PNG_FORMAT_LINEAR_RGB_ALPHA, deep), 32, {0x33, 0x22, 0x11, 255}},
        {"grey JPEG", FlatJpeg(1, 1, {.level = 200}), 8, {200, 200, 200, 255}},
    };
    for (const auto& c : cases) {
        const auto image = DecodeImage(c.file, c.what);
        ASSERT_TRUE(image) << c.what;
        EXPECT_EQ(image->BitsPerPixel(), c.bitsPerPixel) << c.what;
        EXPECT_EQ(image->GetPixel32(0, 0), c.pixel) << c.what;
    }
}

TEST(Images, WhatIsWrittenReadsBack)
{
    for (const int bits : {24, 32}) {
        ExpectSame(DecodeImage(EncodePng(Ramp(bits)), "png"), Ramp(bits));
        ExpectSame(DecodeImage(EncodeTga(Ramp(bits)), "tga"), Ramp(bits));
        // A pack member's format is told by its name, and the ending may be in capitals.
        ExpectSame(DecodePackMember(EncodeTga(Ramp(bits)), "a.TGA"), Ramp(bits));
    }
    const Bytes bmp = EncodeBmp(Ramp(24));
    // Headers of 14 and 40 bytes, then three rows of 15 bytes, each padded to 16: 102 in all. That
    // fits one byte, so the next line can compare only the lowest byte of the size field.
    EXPECT_EQ(bmp.size(), 54u + 3 * 16);
    EXPECT_EQ(bmp[2], bmp.size());
    ExpectSame(DecodeImage(bmp, "bmp"), Ramp(24));
    ExpectSame(DecodePackMember(bmp, "a.bmp"), Ramp(24));
    // Only the colour is compared here, not the alpha or the depth.
    EXPECT_EQ(DecodeBmp(EncodeBmp(Ramp(32)), "bmp")->GetPixelRGB(4, 2), Ramp(32).GetPixelRGB(4, 2));

    VDib redOverBlack = SolidImage(17, 32, 0xFFFF0000, 24);
    // Rows 16 to 31 turn black. The edge lies on a block border, so neither colour bleeds into the
    // other's blocks.
    std::ranges::fill(redOverBlack.Pixels().subspan(16 * redOverBlack.Stride()), 0);
    const auto jpeg = DecodeImage(EncodeJpeg(redOverBlack, kBestJpegQuality), "jpeg");
    // Column 16 lies beyond the first 16 pixels, so the last, partly filled block is checked as
    // well. Red high and blue low show the channel order, and the black bottom row shows that the
    // picture is not upside down.
    EXPECT_NEAR(jpeg->GetPixelRGB(16, 0).red, 255, 2);
    EXPECT_NEAR(jpeg->GetPixelRGB(16, 0).blue, 0, 2);
    EXPECT_NEAR(jpeg->GetPixelRGB(0, 31).red, 0, 2);
}

TEST(Images, WritersReportFailure)
{
    const TempFolder folder;
    const LogRecorder quiet;
    EXPECT_TRUE(WritePngFile(folder.Path("a.png"), Ramp(32)));
    ExpectSame(LoadPngFile(folder.Path("a.png")), Ramp(32));
    // The folder "no" does not exist, so the file cannot be created.
    EXPECT_FALSE(WriteBmpFile(folder.Path("no/a.bmp"), Ramp(24)));
    // An empty picture has nothing to encode.
    EXPECT_FALSE(WriteJpegFile(folder.Path("a.jpg"), VDib()));
}

TEST(Images, EditsKeepEveryDepthApart)
{
    for (const int bits : {8, 24, 32}) {
        VDib image = Ramp(bits, 4, 4);
        image.SetBrightnessPalette(10, 0, 250);
        // Halving takes the source pixel at twice the coordinates and does not blend its
        // neighbours, which would give another colour in this ramp.
        EXPECT_EQ(HalveImage(image)->GetPixel32(1, 1), image.GetPixel32(2, 2)) << bits;
        // The rectangle is x, y, width and height, so its pixel (2, 1) is (1 + 2, 2 + 1) in the
        // source.
        EXPECT_EQ(CropImage(image, {1, 2, 3, 2})->GetPixel32(2, 1), image.GetPixel32(3, 3)) << bits;
        VBgra masked = image.GetPixelRGB(3, 1);
        // The mask's byte at (3, 1) is 1 * 50 + 3 = 53 and becomes the alpha. The mask is one
        // column wider than the picture, which is allowed; a mask one row short is refused.
        masked.alpha = 53;
        EXPECT_EQ(CombineMask(image, Ramp(8, 5, 4))->GetPixel32(3, 1), masked) << bits;
        EXPECT_FALSE(CombineMask(image, Ramp(8, 4, 3)));
        // Columns 2 to 4 are asked for, but a width of 4 ends at column 3. The rectangle is
        // refused, not trimmed.
        EXPECT_FALSE(CropImage(image, {2, 0, 3, 1}));
    }
    // The upper red has alpha 0x40, or 64 of 255, so 64 of red is laid over 255 - 64 = 191 of
    // blue.
    EXPECT_EQ(CompositeImages(SolidImage(2, 2, 0x0000FF, 24), SolidImage(2, 2, 0x40FF0000))->GetPixel32(1, 1),
              (VBgra{191, 0, 64, 255}));
}

TEST(Images, BmpVariantsThatToolsWriteReadAlike)
{
    VDib alpha = Ramp(32);
    Bytes opaqueMasks = EncodeBmpAs(alpha, {.headerSize = 124});
    // The 14-byte file header is followed by 40 bytes of basic header and three colour masks of 4
    // bytes, which puts the alpha mask at 14 + 52.
    std::fill_n(opaqueMasks.begin() + 14 + 52, 4, 0); // The alpha mask.
    // Without an alpha mask the fourth byte is no transparency, so each pixel is expected to be
    // fully opaque whatever that byte holds.
    VDib opaque = alpha;
    for (int y = 0; y < opaque.Height(); ++y)
        for (int x = 0; x < opaque.Width(); ++x)
            opaque.PixelAt(x, y)[3] = 255;

    const struct {
        const char* what;
        Bytes file;
        VDib expected;
    } cases[] = {
        {"40-byte header", EncodeBmpAs(PalettePicture()), PalettePicture()},
        {"124-byte header", EncodeBmpAs(PalettePicture(), {.headerSize = 124}), PalettePicture()},
        {"108-byte header", EncodeBmpAs(PalettePicture(), {.headerSize = 108}), PalettePicture()},
        {"OS/2 header", EncodeBmpAs(PalettePicture(), {.headerSize = 12}), PalettePicture()},
        {"top-down rows", EncodeBmpAs(PalettePicture(), {.headerSize = 124, .topFirst = true}), PalettePicture()},
        {"RLE8", EncodeBmpAs(PalettePicture(), {.headerSize = 124, .rle8 = true}), PalettePicture()},
        {"top-down RLE8", EncodeBmpAs(PalettePicture(), {.topFirst = true, .rle8 = true}), PalettePicture()},
        {"top-down 24 bits", EncodeBmpAs(Ramp(24), {.topFirst = true}), Ramp(24)},
        {"BGRA masks", EncodeBmpAs(alpha, {.headerSize = 124}), alpha},
        {"masks without alpha", opaqueMasks, opaque},
    };
    for (const auto& c : cases) {
        // Both ways into the decoders are run, since one goes by the content and the other by the
        // member's name.
        ExpectSamePicture(DecodeImage(c.file, c.what), c.expected, c.what);
        ExpectSamePicture(DecodePackMember(c.file, "member.bmp"), c.expected, std::string("member with ") + c.what);
    }
}

TEST(Images, APictureThatCannotBeReadIsRefusedForItsRealReason)
{
    Bytes jpegInBmp = EncodeBmpAs(Ramp(24));
    jpegInBmp[30] = 4; // Compression, while the file is still long enough for the rows.
    Bytes masks = EncodeBmpAs(Ramp(32), {.headerSize = 124});
    // The red mask starts at byte 54 and the green at 58; swapped, they are still valid masks but
    // no longer BGRA order.
    std::swap_ranges(masks.begin() + 54, masks.begin() + 58, masks.begin() + 58); // Red and green.
    Bytes unknownHeader = EncodeBmpAs(Ramp(24));
    // Byte 14 begins the header's own size, and 20 matches none of the header kinds.
    unknownHeader[14] = 20;
    Bytes pixelsInHeader = EncodeBmpAs(Ramp(24));
    // Byte 10 begins the offset of the pixels. The headers end at 54, so 40 points back into them.
    pixelsInHeader[10] = 40;
    const Bytes rle8 = EncodeBmpAs(PalettePicture(), {.rle8 = true});
    Bytes deepTga = kTga;
    // Byte 16 is the depth of a TGA.
    deepTga[16] = 16;
    Bytes cmyk = FlatJpeg(16, 16, {.colours = JCS_CMYK});
    Bytes progressive = FlatJpeg(64, 64, {.progressive = true});
    // FF DA starts a scan. Cutting before the last one leaves whole scans that could still give a
    // coarse picture, yet the file has to be refused.
    const auto lastScan = std::ranges::find_end(progressive, Bytes{0xFF, 0xDA});
    const Bytes cutBetweenScans(progressive.begin(), lastScan.begin());

    const struct {
        const char* what;
        Bytes file;
        std::string_view reason;
    } cases[] = {
        {"JPEG in a BMP", jpegInBmp, "it holds a JPEG picture"},
        {"other masks", masks, "its colour masks are not 8-bit BGRA"},
        {"unknown header", unknownHeader, "its header is of an unknown kind"},
        {"pixels in the header", pixelsInHeader, "its pixels begin inside its header"},
        {"cut RLE8", Bytes(rle8.begin(), rle8.end() - 2), "its pixels are cut short"},
        {"16-bit BMP", EncodeBmpAs(Ramp(16)), "its depth is not 8, 24 or 32 bits"},
        {"16-bit TGA", deepTga, "its depth is not 8, 24 or 32 bits"},
        {"CMYK JPEG", cmyk, "its colours are CMYK"},
        {"JPEG cut between scans", cutBetweenScans, "Premature end of JPEG file"},
        {"JPEG of many scans", FlatJpeg(8, 8, {.scans = ManyScans()}), "it has too many scans"},
    };
    for (const auto& c : cases) {
        const LogRecorder log;
        EXPECT_FALSE(DecodeImage(c.file, c.what)) << c.what;
        // Exactly one line must hold the reason, so a file stopped by some other check fails the
        // test even though it gives no picture.
        EXPECT_EQ(log.Count(c.reason), 1) << c.what << ": " << testing::PrintToString(log.Lines());
    }
    const LogRecorder quiet;
    // Reading the header alone must refuse the CMYK file too, before any pixels are decoded.
    EXPECT_FALSE(VImage::ReadHeader(cmyk, "cmyk.jpg"));
}

TEST(Images, ALargeFlatJpegOfAFewHundredBytesIsRead)
{
    // Four million equal pixels shrink to under 400 bytes, so a small file with a large picture
    // must not be refused for that ratio alone.
    const Bytes flat = FlatJpeg(2048, 2048, {.arithmetic = true});
    EXPECT_LT(flat.size(), 400u);
    const auto image = DecodeJpeg(flat, "flat.jpg");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixelRGB(2047, 2047), (VBgra{120, 120, 120, 255}));

    Bytes huge = flat;
    const auto frame = std::ranges::search(huge, Bytes{0xFF, 0xC9}); // Arithmetic-coded frame header.
    ASSERT_NE(frame.begin(), huge.end());
    // Marker, length and precision take the first five bytes of the frame header, so byte 5 is the
    // upper half of the height.
    frame.begin()[5] = 0x80; // Height 32,768 and more.
    const LogRecorder log;
    EXPECT_FALSE(DecodeJpeg(huge, "huge.jpg"));
    EXPECT_EQ(log.Count("its size is impossible"), 1);
}

TEST(Images, DamageGivesNothingAndALogLine)
{
    const VDib picture = Ramp(24, 40, 30);
    const Bytes files[] = {kPaletteBmp,
                           kTga,
                           EncodeBmp(picture),
                           EncodeBmpAs(PalettePicture(), {.headerSize = 124, .rle8 = true}),
                           EncodeBmpAs(PalettePicture(), {.headerSize = 12, .topFirst = true}),
                           EncodeTga(Ramp(32)),
                           EncodePng(picture),
                           EncodeJpeg(picture, kBestJpegQuality)};
    for (const Bytes& file : files) {
        // A fresh recorder for each file, so the count of 1 below belongs to that file only.
        const LogRecorder log;
        // Three quarters of a file is always too little; the 70-byte BMP, for one, keeps 52 bytes
        // and loses the end of its headers.
        EXPECT_FALSE(DecodeImage(ByteSpan(file).first(file.size() * 3 / 4), "cut.img"));
        EXPECT_EQ(log.Count("cut.img"), 1);
        DriveDamage(file, [](const Bytes& damaged) {
            const auto image = DecodeImage(damaged, "a");
            // Damage may leave a readable picture, so either result is accepted, but not a picture
            // without pixels.
            EXPECT_TRUE(!image || image->HasPixels());
            DecodePackMember(damaged, "a.bmp");
            DecodePackMember(damaged, "a.tga");
        });
    }
    const LogRecorder quiet;
    Bytes runLengthTga = kTga;
    // Byte 2 is the image type, and 10 means run-length coding, which DecodeTga does not accept.
    runLengthTga[2] = 10;
    EXPECT_FALSE(DecodeTga(runLengthTga, "a"));
}

TEST(Images, ASmallFileThatUnpacksToAHugePictureIsRefused)
{
    constexpr uint32_t kSide = 6000;
    // At one bit per pixel a row takes 750 bytes, all zero, so the file is a few kilobytes.
    // Decoded to 24 bits, as grey PNGs are, it would fill 108 million bytes.
    const Bytes row(kSide / 8);
    Bytes file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The lambda captures nothing, as libpng needs a plain function pointer; the target vector
    // comes back through png_get_io_ptr.
    const auto append = [](png_structp writer, png_bytep bytes, size_t count) {
        std::copy_n(bytes, count, std::back_inserter(*static_cast<Bytes*>(png_get_io_ptr(writer))));
    };
    png_set_write_fn(png, &file, append, nullptr);
    png_set_IHDR(png, info, kSide, kSide, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, 0, 0);
    png_write_info(png, info);
    for (uint32_t y = 0; y < kSide; ++y)
        png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);

    const LogRecorder log;
    EXPECT_FALSE(DecodePng(file, "bomb.png"));
    // The refusal has to be logged once under the file's name.
    EXPECT_EQ(log.Count("bomb.png"), 1);
}

TEST(Zip, ReadsMembersByIndexOrNameAndSurvivesDamage)
{
    // Large and repetitive, so the member unpacks to far more bytes than it takes in the file.
    const Bytes large(700'000, 'z');
    const auto zip = ZipReader::Open(MakeZip({{"Dir/A.txt", "alpha"}, {"empty", ""}, {"large", large}}), "zip");
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->Members()[0].name, "Dir/A.txt");
    EXPECT_TRUE(zip->Extract(2) == large);
    // Names are matched without regard to case but with their folder, so "a.txt" alone finds
    // nothing.
    EXPECT_EQ(zip->Extract("dir/a.TXT"), ToBytes("alpha"));
    // An empty member gives an empty result, which is not the same as no result.
    EXPECT_EQ(zip->Extract("empty"), Bytes());
    EXPECT_FALSE(zip->Extract("a.txt"));

    DriveDamage(MakeZip({{"a", kPaletteBmp}, {"b", kTga}}), [](const Bytes& damaged) {
        // A damaged file may fail to open. If it opens, each member it lists is extracted, and
        // either outcome is accepted.
        if (const auto reader = ZipReader::Open(damaged, "zip"))
            for (size_t i = 0; i < reader->Members().size(); ++i)
                reader->Extract(i);
    });
}

} // namespace
