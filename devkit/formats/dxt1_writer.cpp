/*
 * Each 4x4 block is compressed on its own: its brightest and darkest pixels become the end
 * colours, two more colours are mixed from them, and each pixel takes the nearest of the four. The
 * palette is built from the end colours after they were rounded to 565 and put in order, so the
 * choices match what a decoder will show. Alpha is ignored.
 */
#include "devkit/formats/dxt1_writer.h"

#include "base/byte_writer.h"

#include <array>

namespace {

uint16_t To565(uint32_t argb)
{
    const uint32_t r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
    return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

// Repeats the top bits in the low ones so that the full range is reached: a red of 31 becomes 248
// | 7 = 255, and 0 stays 0.
std::array<int, 3> From565(uint16_t c)
{
    const int r = c >> 11 & 0x1F, g = c >> 5 & 0x3F, b = c & 0x1F;
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

int Brightness(uint32_t argb)
{
    return int(argb >> 16 & 0xFF) * 3 + int(argb >> 8 & 0xFF) * 6 + int(argb & 0xFF);
}

} // namespace

Bytes EncodeDxt1(std::span<const uint32_t> pixels, uint32_t width, uint32_t height)
{
    ByteWriter out;
    for (uint32_t by = 0; by < height; by += 4) {
        for (uint32_t bx = 0; bx < width; bx += 4) {
            std::array<uint32_t, 16> block{};
            for (uint32_t y = 0; y < 4; ++y)
                for (uint32_t x = 0; x < 4; ++x)
                    block[y * 4 + x] = pixels[(by + y) * width + bx + x];
            uint32_t dark = block[0], light = block[0];
            for (const uint32_t pixel : block) {
                if (Brightness(pixel) < Brightness(dark))
                    dark = pixel;
                if (Brightness(pixel) > Brightness(light))
                    light = pixel;
            }
            // The brighter colour isn't always the greater number: pure green is 0x07E0 and pure
            // red 0xF800, though green weighs more in Brightness.
            uint16_t c0 = To565(light), c1 = To565(dark);
            // The four-colour mode needs the first end colour to be the greater one.
            if (c0 < c1)
                std::swap(c0, c1);
            // A block of one colour would otherwise have equal ends, which selects the
            // three-colour mode. The true colour stays in the palette: 0x1234 is paired with
            // 0x1233, and black, which has nothing below it, becomes the second end beside 1.
            if (c0 == c1)
                c1 = c0 > 0 ? uint16_t(c0 - 1) : c0, c0 = c0 > 0 ? c0 : uint16_t(1);
            const auto e0 = From565(c0), e1 = From565(c1);
            std::array<std::array<int, 3>, 4> palette{e0, e1, {}, {}};
            for (int k = 0; k < 3; ++k) {
                palette[2][size_t(k)] = (2 * e0[size_t(k)] + e1[size_t(k)]) / 3;
                palette[3][size_t(k)] = (e0[size_t(k)] + 2 * e1[size_t(k)]) / 3;
            }
            uint32_t choices = 0;
            for (size_t i = 0; i < 16; ++i) {
                const int r = int(block[i] >> 16 & 0xFF), g = int(block[i] >> 8 & 0xFF), b = int(block[i] & 0xFF);
                int best = 0, bestDistance = 1 << 30;
                for (int k = 0; k < 4; ++k) {
                    const auto& p = palette[size_t(k)];
                    const int distance = (r - p[0]) * (r - p[0]) + (g - p[1]) * (g - p[1]) + (b - p[2]) * (b - p[2]);
                    // On a tie the lower index stays, so an end colour wins over an equal mixed
                    // one.
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = k;
                    }
                }
                // The block's first pixel takes the lowest two bits, its last the highest two.
                choices |= uint32_t(best) << (2 * i);
            }
            out.WriteU16(c0);
            out.WriteU16(c1);
            out.WriteU32(choices);
        }
    }
    return out.Take();
}
