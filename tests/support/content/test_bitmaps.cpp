/*
 * Writes a picture as a BMP file: a 14-byte file header, an information header of the chosen size,
 * the palette if there is one, and the pixels. The pixels are encoded first, because the headers
 * before them state their size. Both pixel encodings take their row order from the same helper.
 */
#include "support/content/test_bitmaps.h"

#include "base/byte_writer.h"

namespace {

constexpr uint32_t kOs2HeaderBytes = 12;
constexpr uint32_t kMasksFrom = 56;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kBitFields = 3;

int RowOf(const VDib& image, int line, bool topFirst)
{
    return topFirst ? line : image.Height() - 1 - line;
}

Bytes Rows(const VDib& image, bool topFirst)
{
    Bytes rows;
    for (int line = 0; line < image.Height(); ++line) {
        const uint8_t* const row = image.Row(RowOf(image, line, topFirst));
        // The whole stride is copied, so the padding of the rows in the file is that of the
        // picture in memory.
        rows.insert(rows.end(), row, row + image.Stride());
    }
    return rows;
}

// Needs an 8-bit picture 3 to 255 pixels wide: the literal string's length is one byte, and 0, 1
// and 2 in its place are escape codes.
Bytes Rle8(const VDib& image, bool topFirst)
{
    const int evenWidth = (image.Width() + 1) & ~1;
    ByteWriter out;
    for (int line = 0; line < image.Height(); ++line) {
        const uint8_t* const row = image.Row(RowOf(image, line, topFirst));
        if (line == 0) {
            out.WriteU8(0);
            out.WriteU8(static_cast<uint8_t>(image.Width()));
            out.WriteBytes({row, static_cast<size_t>(image.Width())});
            // A literal string must fill an even number of bytes, so an odd width gets one zero.
            out.WriteZeros(image.Width() % 2);
        } else {
            // A width of 5 gives six runs, the last of them a zero pixel for padding.
            for (int x = 0; x < evenWidth; ++x) {
                out.WriteU8(1);
                out.WriteU8(x < image.Width() ? row[x] : 0);
            }
        }
        out.WriteU16(0); // End of the line.
    }
    out.WriteU8(0);
    out.WriteU8(1); // End of the bitmap.
    return out.Take();
}

} // namespace

Bytes EncodeBmpAs(const VDib& image, const BmpLayout& layout)
{
    const bool os2 = layout.headerSize == kOs2HeaderBytes;
    const bool hasPalette = image.BitsPerPixel() == 8;
    const bool hasMasks = image.BitsPerPixel() == 32 && layout.headerSize >= kMasksFrom;
    const Bytes pixels = layout.rle8 ? Rle8(image, layout.topFirst) : Rows(image, layout.topFirst);
    const uint32_t paletteBytes = hasPalette ? VDib::kPaletteSize * (os2 ? 3 : 4) : 0;
    // A 24-bit picture with a 40-byte header has its pixels at 14 + 40 + 0 = 54.
    const uint32_t pixelOffset = 14 + layout.headerSize + paletteBytes;
    // A negative height tells a decoder that the top row comes first.
    const int height = layout.topFirst ? -image.Height() : image.Height();

    ByteWriter out;
    out.WriteBytes(ToBytes("BM"));
    out.WriteU32(static_cast<uint32_t>(pixelOffset + pixels.size()));
    out.WriteU32(0);
    out.WriteU32(pixelOffset);
    out.WriteU32(layout.headerSize);
    if (os2) {
        out.WriteU16(static_cast<uint16_t>(image.Width()));
        out.WriteU16(static_cast<uint16_t>(height));
        out.WriteU16(1);
        out.WriteU16(static_cast<uint16_t>(image.BitsPerPixel()));
    } else {
        out.WriteI32(image.Width());
        out.WriteI32(height);
        out.WriteU16(1);
        out.WriteU16(static_cast<uint16_t>(image.BitsPerPixel()));
        out.WriteU32(layout.rle8 ? kRle8 : hasMasks ? kBitFields : 0);
        out.WriteU32(static_cast<uint32_t>(pixels.size()));
        out.WriteZeros(16); // Resolution, colours used and important.
        // Exactly 40 bytes of the header are written by now. Of a 108-byte header 68 remain: 16
        // for the masks and 52 zeros. The subtraction is unsigned, so headers that are not OS/2
        // must have at least 40 bytes.
        uint32_t rest = layout.headerSize - 40;
        if (rest >= 16) {
            for (const uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
                out.WriteU32(mask);
            rest -= 16;
        }
        out.WriteZeros(rest);
    }
    if (hasPalette) {
        for (const VBgra& entry : image.GetPalette()) {
            for (const uint8_t channel : {entry.blue, entry.green, entry.red})
                out.WriteU8(channel);
            // Entries have a fourth, reserved byte except in the OS/2 layout, which matches the 3
            // or 4 bytes counted in paletteBytes.
            if (!os2)
                out.WriteU8(0);
        }
    }
    out.WriteBytes(pixels);
    return out.Take();
}
