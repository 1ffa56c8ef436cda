// The font of the user interface. The game draws it without blending, so each pixel is on or off, and only a fully
// hinted outline looks right.
#include "devkit/builder/content_build.h"
#include "devkit/builder/steps.h"
#include "devkit/formats/glyph_writer.h"

#include <freetype/freetype.h>
#include <memory>

namespace {

constexpr std::string_view kFileName = "fnt_Arial_14.wft";
constexpr int kCellSize = 14;
constexpr int kBaseline = 11;
constexpr int kPixelsPerEm = 11;
constexpr int kUnitsPerPixel = 64;

void CopyGlyph(const FT_GlyphSlotRec& slot, GlyphFile::Glyph& glyph)
{
    // A cell cannot reach left of the pen.
    const int left = std::max(slot.bitmap_left, 0);
    const int top = kBaseline - slot.bitmap_top;
    const int width = static_cast<int>(slot.bitmap.width);
    for (int y = std::max(top, 0); y < std::min<int>(top + slot.bitmap.rows, kCellSize); ++y) {
        const uint8_t* bits = slot.bitmap.buffer + (y - top) * slot.bitmap.pitch;
        for (int x = 0; x < std::min(width, kCellSize - left); ++x)
            glyph.coverage[y * kCellSize + left + x] = bits[x / 8] & (0x80 >> x % 8) ? 255 : 0;
    }
    // Nor right of it, and neighbours that touch are hard to read.
    const int advance = static_cast<int>(slot.advance.x / kUnitsPerPixel);
    glyph.advance = std::max(advance, left + width + (left == 0 ? 1 : 0));
}

} // namespace

void BuildGlyphFile(ContentBuild& build)
{
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> owner(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, ZELVO_FONT, 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, kPixelsPerEm) != 0)
        throw ContentError("%s cannot be read", ZELVO_FONT);

    GlyphFile file{.cellSize = kCellSize};
    file.MakeBlank();
    for (int index = 0; index < GlyphFile::kGlyphCount; ++index) {
        // Latin-1 is the start of Unicode.
        if (FT_Load_Char(face, GlyphFile::kFirstCode + index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0)
            CopyGlyph(*face->glyph, file.glyphs[index]);
    }
    build.AddFile(kFileName, EncodeGlyphFile(file));
}
