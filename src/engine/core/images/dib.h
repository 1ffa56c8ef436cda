// The engine's picture in memory. Decoders fill it, textures are made from it, and screenshots are taken into it.
#pragma once

#include "base/bytes.h"
#include "engine/core/devices/pixels.h"

#include <array>
#include <cstddef>

/// One pixel or palette entry, in the byte order of the bitmap's memory.
struct VBgra {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t alpha = 0;

    bool operator==(const VBgra&) const = default;
};

/// A part of a picture by its edges.
struct VPixelEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// A bitmap of 8 (through a palette), 24 (BGR) or 32 (BGRA) bits a pixel. Row 0 is the top of the picture, and rows
/// are padded to four bytes. Coordinates are the caller's to keep inside.
class VDib {
public:
    static constexpr int kPaletteSize = 256;
    using Palette = std::array<VBgra, kPaletteSize>;

    VDib() = default;
    VDib(int width, int height, int bitsPerPixel) { Create(width, height, bitsPerPixel); }
    VDib(const VDib&) = default;
    VDib(VDib&&) = default;
    VDib& operator=(const VDib&) = default;
    VDib& operator=(VDib&&) = default;
    virtual ~VDib() = default;

    /// Names this picture to a cache. Unlike its address it is never used again: a copy, an assignment and Create
    /// each give a new one.
    uint64_t Serial() const { return m_serial.value; }

    /// Starts afresh with all pixels and the palette zero.
    void Create(int width, int height, int bitsPerPixel);
    void CopyFrom(VDib& other);

    /// Makes the pixels ready and tells whether there are any. Only a JPEG image has work to do here.
    virtual bool Prepare() { return HasPixels(); }
    /// Lets go of the pixels if Prepare can make them again, keeping the measures; other pictures keep them.
    virtual void ReleasePixels() {}
    bool HasPixels() const { return !m_pixels.empty(); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bitsPerPixel; }
    int BytesPerPixel() const { return m_bitsPerPixel / 8; }
    int Stride() const { return StrideOf(m_width, m_bitsPerPixel); }
    static constexpr int StrideOf(int width, int bitsPerPixel) { return (width * (bitsPerPixel / 8) + 3) & ~3; }
    bool Contains(const VPixelRect& rect) const;

    std::span<uint8_t> Pixels() { return m_pixels; }
    ByteSpan Pixels() const { return m_pixels; }
    uint8_t* Row(int y) { return m_pixels.data() + ptrdiff_t{y} * Stride(); }
    const uint8_t* Row(int y) const { return m_pixels.data() + ptrdiff_t{y} * Stride(); }
    uint8_t* PixelAt(int x, int y) { return Row(y) + x * BytesPerPixel(); }
    const uint8_t* PixelAt(int x, int y) const { return Row(y) + x * BytesPerPixel(); }

    /// The bitmap as the video device reads it, and as it writes a screenshot into it.
    VPixels AsPixels() const;
    VPixelTarget AsTarget() { return {m_width, m_height, m_bitsPerPixel, Stride(), m_pixels.data()}; }

    /// The colour of a pixel at any depth, with alpha 255.
    VBgra GetPixelRGB(int x, int y) const;
    /// The same with the pixel's own alpha, if the bitmap has 32 bits.
    VBgra GetPixel32(int x, int y) const;
    /// Each does nothing unless the bitmap has that depth.
    void SetPixel24(int x, int y, uint8_t red, uint8_t green, uint8_t blue);
    void SetPixel32(int x, int y, VBgra colour);

    Palette& GetPalette() { return m_palette; }
    const Palette& GetPalette() const { return m_palette; }
    /// Takes red, green, blue for one entry after another.
    void SetPaletteRGB(ByteSpan triples);
    /// A grey ramp, each channel raised by its offset and stopping at 255.
    void SetBrightnessPalette(int redOffset = 0, int greenOffset = 0, int blueOffset = 0);

protected:
    /// Gives the bitmap its measures but no pixels yet.
    void Describe(int width, int height, int bitsPerPixel);
    /// Frees the pixels and keeps the measures, the palette and the serial number. (Assigning braces would keep the
    /// memory: it empties the vector from an initializer list.)
    void DropPixels() { m_pixels = Bytes(); }

private:
    struct SerialNumber {
        SerialNumber();
        SerialNumber(const SerialNumber&) noexcept : SerialNumber() {}
        SerialNumber& operator=(const SerialNumber&) noexcept
        {
            value = SerialNumber().value;
            return *this;
        }

        uint64_t value;
    };

    SerialNumber m_serial;
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    Bytes m_pixels;
    Palette m_palette{};
};
