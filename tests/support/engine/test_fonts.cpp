/*
 * Makes both fonts from one rectangle: IsInBlock decides the glyph file's coverage and the bitmap
 * sheet's white pixels alike, so the two agree on which part of a cell is solid.
 */
#include "support/engine/test_fonts.h"

#include "devkit/formats/glyph_writer.h"
#include "support/content/test_content.h"

namespace {

constexpr VPixelRect kBlock{0, 2, 6, 10};

// Coordinates count from the cell's own corner, and the block starts at its left edge.
bool IsInBlock(int x, int y)
{
    return x < kBlock.width && y >= kBlock.y && y < kBlock.y + kBlock.height;
}

VDib BlockSheet()
{
    constexpr int kCellWidth = 8;
    constexpr int kCellHeight = 16;
    constexpr int kColumns = 16;
    constexpr uint32_t kTransparentBlue = 0xFF0000FF;
    VDib sheet = SolidImage(128, 128, kTransparentBlue, 24);
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x) {
            // Sixteen cells to a row: pixel (10, 70) is in column 1 of row 4, so its code is 65,
            // the letter A.
            const int code = y / kCellHeight * kColumns + x / kCellWidth;
            if (code != ' ' && IsInBlock(x % kCellWidth, y % kCellHeight))
                sheet.SetPixel24(x, y, 255, 255, 255);
        }
    }
    return sheet;
}

} // namespace

GlyphFile BlockGlyphs()
{
    GlyphFile file;
    file.cellSize = 14;
    GlyphFile::Glyph block;
    block.advance = kBlock.width;
    for (int y = 0; y < file.cellSize; ++y) {
        for (int x = 0; x < file.cellSize; ++x)
            block.coverage.push_back(IsInBlock(x, y) ? 255 : 0);
    }
    file.glyphs.assign(GlyphFile::kGlyphCount, block);
    return file;
}

std::vector<NamedBytes> TestFonts()
{
    return {{"data/" + std::string(kTestGlyphFont), EncodeGlyphFile(BlockGlyphs())},
            {std::string(kTestSheetFont), EncodeBmp(BlockSheet())}};
}
