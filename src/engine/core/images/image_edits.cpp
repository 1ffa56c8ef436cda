/*
 * Makes new bitmaps by cropping, halving, converting and layering, and finds a patch on a keyed
 * background. The sources stay unchanged. CropImage and HalveImage copy raw pixels into a
 * BlankLike bitmap, while CombineMask and CompositeImages give MixLayer a function that makes one
 * pixel.
 */
#include "engine/core/images/image_edits.h"

#include <cstring>

namespace {

// Alpha is 255 because GetPixelRGB reports that at any depth, and IsKey compares all four
// channels.
constexpr VBgra kKeyGreen{0, 255, 0, 255};

std::unique_ptr<VDib> BlankLike(const VDib& image, int width, int height)
{
    auto blank = std::make_unique<VDib>(width, height, image.BitsPerPixel());
    // Raw 8-bit pixels are indices and mean the same colours only with the same palette.
    blank->GetPalette() = image.GetPalette();
    return blank;
}

/// A 32-bit picture of `base`'s size, from `mix(base's colour, x, y)`, which may read `layer` there.
template <class Mix>
std::unique_ptr<VDib> MixLayer(const VDib& base, const VDib& layer, Mix mix)
{
    // The layer may be larger than the base; what lies beyond the base is ignored.
    if (!base.HasPixels() || !layer.HasPixels() || !layer.Contains({0, 0, base.Width(), base.Height()}))
        return nullptr;
    auto mixed = std::make_unique<VDib>(base.Width(), base.Height(), 32);
    for (int y = 0; y < base.Height(); ++y)
        for (int x = 0; x < base.Width(); ++x)
            mixed->SetPixel32(x, y, mix(base.GetPixelRGB(x, y), x, y));
    return mixed;
}

uint8_t Blend(int under, int over, int alpha)
{
    // Alpha 0 gives exactly `under` and 255 exactly `over`. For 100 under 200 at alpha 128 it is
    // (25600 + 12700) / 255 = 150, rounded down.
    return static_cast<uint8_t>((over * alpha + under * (255 - alpha)) / 255);
}

bool IsKey(const VDib& image, int x, int y)
{
    // At 8 bits the first pixel is the key by definition, so a patch cannot begin at 0, 0.
    return image.BitsPerPixel() == 8 ? *image.PixelAt(x, y) == *image.PixelAt(0, 0)
                                     : image.GetPixelRGB(x, y) == kKeyGreen;
}

VPixelRect PatchAt(const VDib& image, int x, int y)
{
    // The start is not a key pixel, so both sides come out at least 1. Key pixels further inside
    // the patch go unnoticed.
    VPixelRect patch{x, y, 0, 0};
    while (x + patch.width < image.Width() && !IsKey(image, x + patch.width, y))
        ++patch.width;
    while (y + patch.height < image.Height() && !IsKey(image, x, y + patch.height))
        ++patch.height;
    return patch;
}

} // namespace

VDib ToBgr(const VDib& image)
{
    if (image.BitsPerPixel() == 24)
        return image;
    VDib bgr(image.Width(), image.Height(), 24);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const VBgra colour = image.GetPixelRGB(x, y);
            bgr.SetPixel24(x, y, colour.red, colour.green, colour.blue);
        }
    }
    return bgr;
}

std::unique_ptr<VDib> CropImage(const VDib& image, const VPixelRect& part)
{
    // Contains accepts empty rectangles, so those are refused separately.
    if (!image.HasPixels() || !image.Contains(part) || part.width == 0 || part.height == 0)
        return nullptr;
    auto cropped = BlankLike(image, part.width, part.height);
    for (int y = 0; y < part.height; ++y)
        std::memcpy(cropped->Row(y), image.PixelAt(part.x, part.y + y), part.width * image.BytesPerPixel());
    return cropped;
}

std::unique_ptr<VDib> HalveImage(const VDib& image)
{
    const int width = image.Width() / 2;
    const int height = image.Height() / 2;
    // A side of one pixel halves to 0 and gives null.
    if (!image.HasPixels() || width == 0 || height == 0)
        return nullptr;
    auto half = BlankLike(image, width, height);
    for (int y = 0; y < height; ++y) {
        const int sourceY = y * image.Height() / height;
        // Scales by the real sides, so odd ones work too: a width of 5 becomes 2 and takes columns
        // 0 and 2.
        for (int x = 0; x < width; ++x)
            std::memcpy(half->PixelAt(x, y), image.PixelAt(x * image.Width() / width, sourceY), image.BytesPerPixel());
    }
    return half;
}

std::unique_ptr<VDib> CombineMask(const VDib& colour, const VDib& mask)
{
    return MixLayer(colour, mask, [&](VBgra pixel, int x, int y) {
        // The byte is taken as it is, not through the palette: an index at 8 bits, blue at 24 or
        // 32.
        pixel.alpha = *mask.PixelAt(x, y);
        return pixel;
    });
}

std::unique_ptr<VDib> CompositeImages(const VDib& base, const VDib& overlay)
{
    return MixLayer(base, overlay, [&](VBgra under, int x, int y) {
        // An overlay without alpha of its own reads as 255 and covers the base completely.
        const VBgra over = overlay.GetPixel32(x, y);
        return VBgra{Blend(under.blue, over.blue, over.alpha), Blend(under.green, over.green, over.alpha),
                     Blend(under.red, over.red, over.alpha), under.alpha};
    });
}

std::optional<VPixelRect> FindKeyedRect(const VDib& image)
{
    // IsKey reads the first pixel, so there has to be one.
    if (!image.HasPixels())
        return std::nullopt;
    // Row by row, so the hit is the leftmost pixel of the topmost row that has one.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (!IsKey(image, x, y))
                return PatchAt(image, x, y);
    return std::nullopt;
}
