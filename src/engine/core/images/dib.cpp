/*
 * Keeps a bitmap's measures, palette and pixel bytes in step, and reads and writes single colours
 * at its depth. Describe resets everything and leaves no pixels; Create builds on it and adds
 * them. The pixel accessors check the depth where it matters but not the coordinates.
 */
#include "engine/core/images/dib.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

constexpr uint8_t kOpaque = 255;

uint8_t Raised(int level, int offset)
{
    // With an offset of 40, level 100 becomes 140 and level 230 stops at 255; negative offsets
    // stop at 0.
    return static_cast<uint8_t>(std::clamp(level + offset, 0, 255));
}

} // namespace

void VDib::Describe(int width, int height, int bitsPerPixel)
{
    m_serial = {};
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_bitsPerPixel = bitsPerPixel;
    m_palette = {};
    m_pixels.clear();
}

VDib::SerialNumber::SerialNumber()
{
    static std::atomic<uint64_t> next;
    // Atomic, so bitmaps made on several threads at once still get different numbers.
    value = next++;
}

void VDib::Create(int width, int height, int bitsPerPixel)
{
    Describe(width, height, bitsPerPixel);
    // Describe has emptied the vector, so resize sets every byte to zero, not just the added ones.
    m_pixels.resize(static_cast<size_t>(Stride()) * m_height);
}

void VDib::CopyFrom(VDib& other)
{
    // Must come before the copy, or an image not yet decoded would hand over its measures without
    // pixels.
    other.Prepare();
    *this = other;
}

bool VDib::Contains(const VPixelRect& rect) const
{
    // Subtracting from the bitmap's side avoids the overflow that x + width could have. Empty
    // rectangles pass, even at the far edge.
    return rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 && rect.width <= m_width - rect.x &&
           rect.height <= m_height - rect.y;
}

VPixels VDib::AsPixels() const
{
    // The result points into this bitmap, so it must not outlive the pixels or the bitmap.
    return {m_width, m_height, m_bitsPerPixel, Stride(), m_pixels.data(), reinterpret_cast<const uint8_t*>(&m_palette)};
}

VBgra VDib::GetPixelRGB(int x, int y) const
{
    VBgra colour = GetPixel32(x, y);
    colour.alpha = kOpaque;
    return colour;
}

VBgra VDib::GetPixel32(int x, int y) const
{
    const uint8_t* pixel = PixelAt(x, y);
    if (m_bitsPerPixel == 8) {
        const VBgra& entry = m_palette[*pixel];
        return {entry.blue, entry.green, entry.red, kOpaque};
    }
    return {pixel[0], pixel[1], pixel[2], m_bitsPerPixel == 32 ? pixel[3] : kOpaque};
}

void VDib::SetPixel24(int x, int y, uint8_t red, uint8_t green, uint8_t blue)
{
    const VBgra colour{blue, green, red};
    // Copies three bytes, which leaves the unset alpha out.
    if (m_bitsPerPixel == 24)
        std::memcpy(PixelAt(x, y), &colour, BytesPerPixel());
}

void VDib::SetPixel32(int x, int y, VBgra colour)
{
    if (m_bitsPerPixel == 32)
        std::memcpy(PixelAt(x, y), &colour, BytesPerPixel());
}

void VDib::SetPaletteRGB(ByteSpan triples)
{
    for (VBgra& entry : m_palette) {
        // Entries beyond the last whole triple keep their colours.
        if (triples.size() < 3)
            break;
        entry = {triples[2], triples[1], triples[0], entry.alpha};
        triples = triples.subspan(3);
    }
}

void VDib::SetBrightnessPalette(int redOffset, int greenOffset, int blueOffset)
{
    for (int i = 0; i < kPaletteSize; ++i)
        m_palette[i] = {Raised(i, blueOffset), Raised(i, greenOffset), Raised(i, redOffset), m_palette[i].alpha};
}
