/*
 * Writes the DDS magic number, a fixed 124-byte header and then the pixels, one byte per channel.
 * The header fields are positional, so their order and the runs of zeros must stay as they are.
 */
#include "devkit/formats/dds_writer.h"

#include "base/byte_writer.h"
#include "engine/core/images/dib.h"

namespace {

constexpr uint32_t kMagic = 0x20534444; // "DDS "
constexpr uint32_t kHeaderSize = 124;
constexpr uint32_t kFormatSize = 32;
constexpr uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000;
constexpr uint32_t kRgb = 0x40, kAlphaPixels = 0x1;
constexpr uint32_t kTexture = 0x1000;

} // namespace

Bytes EncodeDds(const VDib& image)
{
    ByteWriter out;
    const auto width = static_cast<uint32_t>(image.Width()), height = static_cast<uint32_t>(image.Height());
    out.WriteU32(kMagic);
    out.WriteU32(kHeaderSize);
    out.WriteU32(kCaps | kHeight | kWidth | kPitch | kPixelFormat);
    out.WriteU32(height);
    out.WriteU32(width);
    // The pitch is the bytes of one row without padding, which is how the loop below writes them:
    // 16 for a width of 4.
    out.WriteU32(width * 4);
    out.WriteU32(0); // depth
    out.WriteU32(1); // levels
    for (int i = 0; i < 11; ++i)
        out.WriteU32(0);
    out.WriteU32(kFormatSize);
    out.WriteU32(kRgb | kAlphaPixels);
    out.WriteU32(0); // no FourCC
    out.WriteU32(32);
    // The masks for red, green, blue and alpha apply to a little-endian word, which is why the
    // pixel loop writes blue first and alpha last.
    out.WriteU32(0x00FF0000);
    out.WriteU32(0x0000FF00);
    out.WriteU32(0x000000FF);
    out.WriteU32(0xFF000000);
    out.WriteU32(kTexture);
    for (int i = 0; i < 4; ++i)
        out.WriteU32(0);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const auto pixel = image.GetPixel32(int(x), int(y));
            out.WriteU8(pixel.blue);
            out.WriteU8(pixel.green);
            out.WriteU8(pixel.red);
            out.WriteU8(pixel.alpha);
        }
    }
    return out.Data();
}
