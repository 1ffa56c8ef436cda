/*
 * Turns decoded pictures of 8, 24 or 32 bits into tightly packed texture levels, and works out how
 * many bytes a level takes. IsUsable has to pass first, as the conversions index rows and palette
 * without checks. IsGrey then decides between ToGreyAlpha, at two bytes a texel, and ToBgra, at
 * four; GreyAlphaToBgra is the way back when such a texture is given colours.
 */
#include "device/video/texture_image.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kColourBytes = 3;
constexpr int kAlphaByte = 3;
constexpr uint8_t kOpaque = 0xFF;
constexpr int kPaletteSize = 256;
constexpr uint8_t kPureBlue[kColourBytes] = {0xFF, 0, 0};

bool IsPureBlue(const uint8_t* colour)
{
    return std::equal(colour, colour + kColourBytes, kPureBlue);
}

void ConvertRow(const VPixels& picture, const uint8_t* source, int width, uint8_t* out)
{
    const int step = picture.bitsPerPixel / 8;
    if (step == kBgraBytes) {
        std::copy_n(source, width * kBgraBytes, out);
        return;
    }
    for (int x = 0; x < width; ++x, source += step, out += kBgraBytes) {
        // A palette entry takes four bytes, so index 5 is found at byte 20.
        const uint8_t* colour = step == 1 ? picture.palette + *source * kBgraBytes : source;
        std::copy_n(colour, kColourBytes, out);
        out[kAlphaByte] = kOpaque;
    }
}

} // namespace

size_t LevelBytes(TexelFormat format, int width, int height)
{
    if (format == TexelFormat::Bgra)
        return size_t{kBgraBytes} * width * height;
    if (format == TexelFormat::GreyAlpha)
        return size_t{kGreyAlphaBytes} * width * height;
    constexpr size_t kBlockSide = 4;
    // A block covers 4 x 4 texels and a started one counts in full: 5 x 5 texels take 2 x 2
    // blocks, 32 bytes as Dxt1 and 64 otherwise.
    const size_t blockBytes = format == TexelFormat::Dxt1 ? 8 : 16;
    return (width + kBlockSide - 1) / kBlockSide * ((height + kBlockSide - 1) / kBlockSide) * blockBytes;
}

bool IsUsable(const VPixels& picture)
{
    const int bits = picture.bitsPerPixel;
    const bool knownDepth = bits == 24 || bits == 32 || (bits == 8 && picture.palette);
    // The depth is tested first, since bits / 8 is zero below 8. Dividing the stride, unlike
    // multiplying the width, cannot overflow.
    return knownDepth && picture.rows && picture.width > 0 && picture.height > 0 &&
           picture.stride / (bits / 8) >= picture.width;
}

// The part must lie inside the picture; nothing is clipped here.
TextureLevel ToBgra(const VPixels& picture, const VPixelRect& part)
{
    TextureLevel level{part.width, part.height, {}};
    level.bytes.resize(LevelBytes(TexelFormat::Bgra, part.width, part.height));
    for (ptrdiff_t y = 0; y < part.height; ++y) {
        const uint8_t* source = picture.rows + (part.y + y) * picture.stride + part.x * (picture.bitsPerPixel / 8);
        ConvertRow(picture, source, part.width, &level.bytes[y * part.width * kBgraBytes]);
    }
    return level;
}

void ApplyColourKey(TextureLevel& level)
{
    // Alpha is not compared, so a half transparent pure blue goes too.
    for (auto texel = level.bytes.begin(); texel != level.bytes.end(); texel += kBgraBytes)
        if (IsPureBlue(&*texel))
            std::fill_n(texel, kBgraBytes, 0);
}

bool IsGrey(const VPixels& picture, bool colourKeyed)
{
    if (picture.bitsPerPixel != 8 || !picture.palette)
        return false;
    // The whole palette is judged, not just the entries that the pixels use, so a single unused
    // colour is enough to refuse.
    for (const uint8_t* colour = picture.palette; colour != picture.palette + kPaletteSize * kBgraBytes;
         colour += kBgraBytes) {
        const bool grey = colour[0] == colour[1] && colour[1] == colour[2];
        if (!grey && !(colourKeyed && IsPureBlue(colour)))
            return false;
    }
    return true;
}

TextureLevel ToGreyAlpha(const VPixels& picture, const VPixelRect& part, bool colourKeyed)
{
    // Each entry is converted once, and the pixels only look it up. Keyed blue stays at zero. Just
    // the first colour byte is read, so IsGrey must have passed with the same colourKeyed.
    std::array<uint8_t, kPaletteSize * kGreyAlphaBytes> texels{};
    for (int i = 0; i < kPaletteSize; ++i) {
        const uint8_t* colour = picture.palette + i * kBgraBytes;
        if (!(colourKeyed && IsPureBlue(colour))) {
            texels[i * kGreyAlphaBytes] = colour[0];
            texels[i * kGreyAlphaBytes + 1] = kOpaque;
        }
    }
    TextureLevel level{part.width, part.height, {}};
    level.bytes.resize(LevelBytes(TexelFormat::GreyAlpha, part.width, part.height));
    uint8_t* out = level.bytes.data();
    for (ptrdiff_t y = 0; y < part.height; ++y) {
        const uint8_t* source = picture.rows + (part.y + y) * picture.stride + part.x;
        for (int x = 0; x < part.width; ++x, out += kGreyAlphaBytes)
            std::copy_n(&texels[source[x] * kGreyAlphaBytes], kGreyAlphaBytes, out);
    }
    return level;
}

TextureLevel GreyAlphaToBgra(const TextureLevel& level)
{
    TextureLevel bgra{level.width, level.height, {}};
    bgra.bytes.resize(LevelBytes(TexelFormat::Bgra, level.width, level.height));
    for (size_t texel = 0; texel < bgra.bytes.size() / kBgraBytes; ++texel) {
        std::fill_n(&bgra.bytes[texel * kBgraBytes], kColourBytes, level.bytes[texel * kGreyAlphaBytes]);
        bgra.bytes[texel * kBgraBytes + kAlphaByte] = level.bytes[texel * kGreyAlphaBytes + 1];
    }
    return bgra;
}
