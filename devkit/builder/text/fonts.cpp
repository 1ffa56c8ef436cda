// The fonts of the user interface and of the console. The game draws both without blending, so each pixel is on or
// off, and only a fully hinted outline looks right.
#include "devkit/builder/content_build.h"
#include "devkit/builder/steps.h"
#include "devkit/formats/glyph_writer.h"
#include "engine/core/images/dib.h"
#include "engine/core/images/image_writers.h"

#include <freetype/freetype.h>
#include <memory>

namespace {

struct Typeface {
    std::string_view file;
    int pixelsPerEm;
    int cellSize;
    int baseline;
};

constexpr Typeface kInterfaceFace{"DejaVuSans.ttf", 12, 14, 11};
constexpr Typeface kConsoleFace{"DejaVuSansMono.ttf", 13, 16, 12};
constexpr int kUnitsPerPixel = 64;
/// The blank columns that the typeface counts into an advance, one on each side.
constexpr int kBearings = 2;

/// The game leaves a pixel between any two glyphs, so letters are cut to their ink. Digits and signs keep their width,
/// which lines numbers up.
GlyphFile::Glyph MakeGlyph(const FT_GlyphSlotRec& slot, const Typeface& face, bool cutToInk)
{
    const int left = cutToInk ? 0 : std::max(slot.bitmap_left - 1, 0);
    const int top = face.baseline - slot.bitmap_top;
    const int width = static_cast<int>(slot.bitmap.width);
    const int ownAdvance = cutToInk ? 0 : static_cast<int>(slot.advance.x / kUnitsPerPixel) - kBearings;

    GlyphFile::Glyph glyph{Bytes(face.cellSize * face.cellSize), std::max(ownAdvance, left + width)};
    for (int y = std::max(top, 0); y < std::min<int>(top + slot.bitmap.rows, face.cellSize); ++y) {
        const uint8_t* bits = slot.bitmap.buffer + (y - top) * slot.bitmap.pitch;
        for (int x = 0; x < std::min(width, face.cellSize - left); ++x)
            glyph.coverage[y * face.cellSize + left + x] = bits[x / 8] & (0x80 >> x % 8) ? 255 : 0;
    }
    return glyph;
}

GlyphFile Rasterise(const Typeface& face)
{
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> owner(library, FT_Done_FreeType);
    const std::string path = FormatText("%s/%s", ZELVO_FONT_FOLDER, face.file);
    FT_Face outlines = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &outlines) != 0 || FT_Set_Pixel_Sizes(outlines, 0, face.pixelsPerEm) != 0)
        throw ContentError("%s cannot be read", path);

    GlyphFile file{.cellSize = face.cellSize};
    file.MakeBlank();
    for (int index = 0; index < GlyphFile::kGlyphCount; ++index) {
        // Latin-1 is the start of Unicode.
        const int code = GlyphFile::kFirstCode + index;
        if (FT_Load_Char(outlines, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0)
            file.glyphs[index] = MakeGlyph(*outlines->glyph, face, code >= 'A' && !FT_IS_FIXED_WIDTH(outlines));
    }
    return file;
}

/// The ASCII codes in cells half as wide as they are high: white, on the blue that stands for nothing.
VDib MakeConsoleSheet(const GlyphFile& font)
{
    constexpr int kColumns = 16;
    constexpr int kRows = 8;
    const int height = font.cellSize;
    const int width = height / 2;

    VDib sheet(kColumns * width, kRows * height, 24);
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x) {
            const int code = std::max(y / height * kColumns + x / width, GlyphFile::kFirstCode);
            const uint8_t ink = font.GlyphOf(static_cast<char>(code)).coverage[y % height * height + x % width];
            sheet.SetPixel24(x, y, ink, ink, 255);
        }
    }
    return sheet;
}

} // namespace

void BuildFonts(ContentBuild& build)
{
    build.AddFile("fnt_Arial_14.wft", EncodeGlyphFile(Rasterise(kInterfaceFace)));
    build.AddFile("font.bmp", EncodeBmp(MakeConsoleSheet(Rasterise(kConsoleFace))));
}
