/*
 * Follows a 16 by 16 bitmap font from the bytes of its file to pixels on the screen. Character
 * codes become glyph indices, glyphs are copied into a cache image made of pages, and strings are
 * drawn as textured quads from the one texture that holds those pages. The glyph files are built
 * here with a few lit pixels, so that widths, cache cells and texture coordinates can be worked
 * out by hand.
 */
#include "engine/core/drawing/drawing_checks.h"
#include "engine/core/fonts/bitmap_font16.h"
#include "platform/log.h"
#include "support/engine/engine_rig.h"

namespace {

/// Glyphs whose only lit pixels are those of `columns`, in row 3.
struct GlyphBytes {
    std::vector<uint8_t> bytes;

    explicit GlyphBytes(size_t count) : bytes(count * VBitmapFont16::kGlyphBytes) {}
    GlyphBytes& Light(size_t glyph, std::initializer_list<int> columns, int row = 3)
    {
        for (const int column : columns) {
            // A row is two bytes with the leftmost pixel in the highest bit: column 9 of row 3 is
            // bit 0x40 of the glyph's byte 7.
            uint8_t& byte = bytes[glyph * VBitmapFont16::kGlyphBytes + 2 * row + (column < 8 ? 0 : 1)];
            byte |= static_cast<uint8_t>(0x80 >> (column % 8));
        }
        return *this;
    }
};

constexpr size_t kAsciiA = 'A' - 0x20;
// 96 ASCII places, two rows of 96 for 0xA1 and 0xA2, and 0xC1 - 0xA0 = 33 make 321.
constexpr size_t kFullWidthA = 321; // code 0xA3C1

/// Glyph 0 reaches column 2, "A" column 9, "B" is empty, and the full-width "A" reaches column 7.
Bytes FontFile()
{
    // The full-width "A" is the last glyph in the file, so codes with a higher index show glyph 0.
    GlyphBytes glyphs(kFullWidthA + 1);
    glyphs.Light(0, {0, 2}).Light(kAsciiA, {1, 9}).Light(kFullWidthA, {7});
    return glyphs.bytes;
}

class BitmapFonts : public RecordedDrawing {
protected:
    BitmapFonts()
        : RecordedDrawing({{"data/font16.fnt", FontFile()},
                           {"data/short.fnt", GlyphBytes(40).Light(0, {2}).bytes},
                           {"data/empty.fnt", Bytes()},
                           {"data/ragged.fnt", Bytes(33, 0xFF)},
                           {"data/tiny.fnt", Bytes(31, 0xFF)}})
    {
    }

    // Each call creates a font, so settings such as pitch and scale are not carried from one call
    // to the next.
    VBitmapFont16& Font(std::string_view name = "font16.fnt")
    {
        VBitmapFont16* font = content.Manager().CreateFileFont(name);
        EXPECT_NE(font, nullptr) << name;
        return *font;
    }
};

TEST(BitmapFontCodes, EachRowOfTheTableHasItsGlyphs)
{
    // A row holds the 96 codes from 0xA0 to 0xFF. Rows 0xA1 to 0xAC end at index 1247, and row
    // 0xB0 goes on at 1248, with the codes between them falling back to glyph 0.
    const struct {
        uint16_t code;
        size_t index;
    } cases[] = {{0x20, 0},      {0x41, 33},  {0x7E, 94},     {0x7F, 0},      {0xA1A0, 96}, {0xA3C1, 321},
                 {0xACFF, 1247}, {0xAD00, 0}, {0xB0A0, 1248}, {0xC8FF, 3647}, {0xC900, 0},  {0x80, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(VBitmapFont16::GlyphIndex(c.code), c.index) << std::hex << c.code;
}

TEST_F(BitmapFonts, GlyphsAreAsWideAsTheirRightmostPixelAndAdvanceByPitch)
{
    VBitmapFont16& font = Font();
    // The last argument asks for the width without drawing. It is the rightmost lit column plus 4,
    // so 9 gives 13, and an empty glyph gives 5.
    EXPECT_EQ(font.DrawChar(&view, 'A', 0, 0, 0, kWhite, true), 13) << "lit up to column 9";
    EXPECT_EQ(font.DrawChar(&view, 'B', 0, 0, 0, kWhite, true), 5) << "empty";
    EXPECT_EQ(font.DrawChar(&view, 0xC1, 0, 0, 0, kWhite, true), 6) << "a byte above 0x7E shows glyph 0";
    // A space has a fixed width of 10. Glyph 0, which it maps to, would give 6.
    EXPECT_EQ(font.DrawChar(&view, ' ', 0, 0, 0, kWhite, true), 10);
    EXPECT_TRUE(TakeDraws().empty());

    EXPECT_FLOAT_EQ(font.MeasureString(&view, "A A"), 18) << "six pixels a character at fixed pitch";
    EXPECT_FLOAT_EQ(font.DrawString(view, 100, 50, "A A", 0, kWhite), 18);
    const std::vector<RecordedDraw> fixed = TakeDraws();
    ASSERT_EQ(fixed.size(), 2u) << "a space draws nothing";
    // The second "A" is the third character: 100 + 2 * 6 - 0.5 = 111.5.
    EXPECT_TRUE(IsAt(fixed[1], Box(111.5f, 49.5f, 127.5f, 65.5f))) << "pixel edges, six along";
    EXPECT_TRUE(HasUvs(fixed[0], {{0, 0}, {0.25f, 0}, {0.25f, 1 / 32.0f}, {0, 1 / 32.0f}})) << "64 x 512";

    font.SetFixedPitch(false);
    EXPECT_FLOAT_EQ(font.MeasureString(&view, "A A"), 10 + 7 + 10) << "the width less 3, and 10 - 3 for a space";
    font.SetFullWidth(true);
    EXPECT_EQ(font.DrawChar(&view, 'A', 0, 0, 0, kWhite, true), 11) << "the full-width form, from row 0xA3";
}

TEST_F(BitmapFonts, TheCacheTakesItsOldestPlacesAgainAndFlushStartsItOver)
{
    VBitmapFont16& font = Font();
    // These codes lie past the end of the file and all show glyph 0, yet each takes a place of its
    // own, since the cache goes by code.
    for (int i = 0; i < VBitmapFont16::kCacheSize; ++i)
        EXPECT_EQ(font.FindOrAddGlyph(static_cast<uint16_t>(0xB0A0 + i)), i);
    EXPECT_EQ(font.FindOrAddGlyph(0xB0A0 + 500), 0) << "the 129th code";
    // Taking place 0 again restarts the count, which then covers the places filled since.
    EXPECT_EQ(font.CacheCount(), 1);
    EXPECT_EQ(font.FindOrAddGlyph(0xB0A0 + 500), 0);

    // A glyph's cell holds its pixels, at the page's pitch of 64.
    EXPECT_EQ(font.FindOrAddGlyph('A'), 1);
    // Place 1 starts at x = 16, so the glyph's column 9 is at 25.
    EXPECT_EQ(*font.CacheImage().PixelAt(16 + 9, 3), 255);
    EXPECT_EQ(*font.CacheImage().PixelAt(16 + 8, 3), 0);

    font.Flush(view);
    EXPECT_EQ(font.CacheCount(), 2) << "below 120 glyphs the cache stays";
    // Codes 0xB100 to 0xB11F had places 96 to 127 before the count restarted. They must be entered
    // afresh: 2 + 120 makes 122 and the flush clears the cache, while finding the old places would
    // stop the count at 90.
    for (int i = 0; i < 120; ++i)
        font.FindOrAddGlyph(static_cast<uint16_t>(0xB100 + i));
    font.Flush(view);
    EXPECT_EQ(font.CacheCount(), 0);
    EXPECT_FALSE(font.CacheImage().HasPixels());
    EXPECT_EQ(font.DrawChar(&view, 'A', 0, 0, 0, kWhite, true), 13) << "drawn anew after the flush";
}

TEST_F(BitmapFonts, EveryPageLiesInOneTextureBelowThePageBefore)
{
    VBitmapFont16& font = Font();
    uint16_t code = 0xB0A1;
    // Each code is new, so every step adds one glyph until the count is reached.
    const auto cacheUpTo = [&](int count) {
        while (font.CacheCount() < count)
            font.FindOrAddGlyph(code++);
    };
    cacheUpTo(VBitmapFont16::kCellsPerPage);
    font.DrawString(view, 0, 0, "B", 0, kWhite); // position 16: the second page's first cell
    cacheUpTo(21);
    // Drops the uploads made so far, so that what remains comes from the second draw.
    device.uploads.clear();
    font.DrawString(view, 0, 0, "A", 0, kWhite); // position 21: row 1, column 1 of the second page

    const std::vector<RecordedDraw> draws = TakeDraws();
    // "B" has no lit pixels and still draws its quad. Leaving out the quad is for spaces.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_NE(Prim::Texture(draws[0].flags), 0);
    EXPECT_EQ(Prim::Texture(draws[1].flags), Prim::Texture(draws[0].flags)) << "one texture for all pages";
    // Pages are 64 high and stacked in a texture of 512, so place 16 starts at v = 64 / 512. Place
    // 21 is one cell further right and one further down, at 80 / 512.
    EXPECT_TRUE(HasUvs(draws[0], Box(0, 64 / 512.0f, 0.25f, 80 / 512.0f)));
    EXPECT_TRUE(HasUvs(draws[1], Box(0.25f, 80 / 512.0f, 0.5f, 96 / 512.0f)));
    EXPECT_EQ(*font.CacheImage().PixelAt(16 + 9, 64 + 16 + 3), 255);

    ASSERT_EQ(device.uploads.size(), 1u) << "only the changed page is written again";
    EXPECT_EQ(device.uploads[0].texture, Prim::Texture(draws[0].flags));
    EXPECT_EQ(device.uploads[0].area.y, 64);
    EXPECT_EQ(device.uploads[0].area.height, 64);
}

TEST_F(BitmapFonts, OnlyUnscaledGlyphsTakeTheNearestTexel)
{
    VBitmapFont16& font = Font();
    const struct {
        float scale;
        bool nearest;
    } cases[] = {{1, true}, {2, false}, {0.5f, false}};
    for (const auto& c : cases) {
        font.SetScale(c.scale);
        font.DrawString(view, 10, 10, "A", Prim::kTranslucent, kWhite);
        const RecordedDraw draw = OnlyDraw();
        EXPECT_EQ((draw.flags & Prim::kNearest) != 0, c.nearest) << c.scale;
        EXPECT_NE(draw.flags & Prim::kTranslucent, 0u) << "the caller's flags stay";
    }
}

TEST_F(BitmapFonts, GlyphFilesOfAnyLengthLoadAndMissingGlyphsShowGlyphZero)
{
    VBitmapFont16& first = Font();
    VBitmapFont16& second = Font();
    EXPECT_NE(&first, &second) << "a clone";
    EXPECT_EQ(second.DrawChar(&view, 'A', 0, 0, 0, kWhite, true), 13) << "sharing the glyphs";

    // The file holds 40 glyphs and "z" has index 90. Glyph 0 reaches column 2, which gives 6.
    EXPECT_EQ(Font("short.fnt").DrawChar(&view, 'z', 0, 0, 0, kWhite, true), 6) << "past the end: glyph 0";
    const struct {
        const char* name;
        int logged;
        int width;
    } cases[] = {{"empty.fnt", 1, 5}, {"ragged.fnt", 1, 19}, {"tiny.fnt", 1, 5}};
    for (const auto& c : cases) {
        // Made anew for each file, so that the count is that file's own.
        LogRecorder log;
        VBitmapFont16& font = Font(c.name);
        EXPECT_EQ(log.Count(), c.logged) << c.name;
        EXPECT_EQ(font.DrawChar(&view, 'A', 0, 0, 0, kWhite, true), c.width) << c.name;
        EXPECT_GT(font.DrawString(view, 0, 0, "Ab\xB0\xA1", 0, kWhite), 0) << c.name;
    }
    LogRecorder log;
    EXPECT_EQ(content.Manager().CreateFileFont("absent.fnt"), nullptr);
    EXPECT_EQ(log.Count(), 1);
}

TEST(BitmapFontPicture, LitBitsBecomeLitPixels)
{
    EngineRig rig({{"data/font16.fnt", FontFile()}}, 64, 32);
    VBitmapFont16& font = *Resources().CreateFileFont("font16.fnt");
    font.DrawString(rig.View(), 10, 8, "A", 0, kWhite);
    const VDib picture = rig.Capture();
    // Columns 1 and 9 of row 3, drawn from (10, 8), land on (11, 11) and (19, 11). The neighbours
    // to the right and below stay black, so no pixel is smeared or shifted.
    EXPECT_EQ(RgbAt(picture, 11, 11), 0xFFFFFFu);
    EXPECT_EQ(RgbAt(picture, 19, 11), 0xFFFFFFu);
    EXPECT_EQ(RgbAt(picture, 12, 11), 0u);
    EXPECT_EQ(RgbAt(picture, 11, 12), 0u);
}

} // namespace
