/*
 * Writes a short header, then each glyph as rows of packed coverage followed by its advance.
 */
#include "devkit/formats/glyph_writer.h"

#include "base/byte_writer.h"

Bytes EncodeGlyphFile(const GlyphFile& file)
{
    ByteWriter out;
    out.WriteU32(0);
    out.WriteI32(file.cellSize);
    out.WriteU32(file.antialiased);
    out.WriteU32(0);

    const int bitsPerPixel = file.antialiased ? 4 : 1;
    // The mask's bits above the byte don't matter, as coverage has none there.
    const int keptBits = 0xFF << (8 - bitsPerPixel);
    for (const GlyphFile::Glyph& glyph : file.glyphs) {
        for (int y = 0; y < file.cellSize; ++y) {
            Bytes row(file.RowSize());
            for (int x = 0; x < file.cellSize; ++x) {
                const int bit = x * bitsPerPixel;
                // The leftmost pixel takes the highest bits. With four bits per pixel, x = 3
                // starts at bit 12: byte 1, shifted right by 4 into its low half.
                row[bit / 8] |= (glyph.coverage[y * file.cellSize + x] & keptBits) >> bit % 8;
            }
            out.WriteBytes(row);
        }
        out.WriteU16(static_cast<uint16_t>(glyph.advance));
    }
    return out.Take();
}
