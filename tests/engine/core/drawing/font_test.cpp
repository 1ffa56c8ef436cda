/*
 * Runs grid, sheet and glyph fonts against a device that records draws and uploads, and compares
 * the record with values worked out by hand. The glyph font queues what DrawText gives it, so its
 * tests flush before they read the draws, while the other two fonts show up at once. Drawn does
 * the queueing, flushing and taking in one step. Text asked for at 100, 50 is recorded from 99.5,
 * 49.5, half a pixel up and left.
 */
#include "devkit/formats/glyph_writer.h"
#include "devkit/formats/zip_writer.h"
#include "engine/core/drawing/drawing_checks.h"
#include "engine/core/fonts/glyph_font.h"
#include "engine/core/fonts/grid_font.h"
#include "platform/log.h"
#include "support/common/damage.h"
#include "support/engine/test_fonts.h"

namespace {

/// Three cells of 8 x 8, painted as far as their columns 3, 0 and 7.
VDib DigitPage()
{
    VDib page = SolidImage(26, 8, 0xFF323232, 24);
    // The cells start at 0, 8 and 16, so 23 is column 7 of the third. The last two of the 26
    // columns belong to no cell.
    for (const int x : {3, 8, 23})
        page.SetPixel24(x, 5, 153, 0, 0);
    return page;
}

class Fonts : public RecordedDrawing {
protected:
    Fonts()
        : RecordedDrawing({{"data/digits.bmp", EncodeBmp(DigitPage())},
                           {"data/icon.tga", EncodeTga(SolidImage(64, 32, kWhite))},
                           {"data/private.dat", MakeZip({{"secret.bmp", EncodeBmp(DigitPage())}})}})
    {
    }

    // Takes the whole record, so whatever a test queued before comes back as well. An empty text
    // serves to flush and clear.
    std::vector<RecordedDraw> Drawn(std::string_view text, uint32_t colour = kWhite)
    {
        font.DrawText(view, 100, 50, text, 0, colour);
        font.Flush(view);
        return TakeDraws();
    }

    VGlyphFont& font = *Resources().CreateGlyphFont(kTestGlyphFont);
};

TEST_F(Fonts, AGridFontAdvancesByWhatIsPainted)
{
    const auto digits = Resources().CreateFont();
    EXPECT_EQ(digits->Create({{"none.bmp", "digits.bmp"}, 8, 8, 26, 8, "abc123x"}), 2);
    // Characters take the cells in turn, three to a page: abc fall on the missing page, 123 on the
    // digits, and x is left over. Those without a picture take no room and a space takes 4, so "1
    // 3" is 3 + 4 + 7 = 14.
    const std::pair<const char*, float> widths[] = {{"1", 3}, {"2", 0}, {"3", 7}, {" ", 4}, {"a?x", 0}, {"1 3", 14}};
    for (const auto& [text, width] : widths)
        EXPECT_EQ(digits->MeasureText(&view, text), width) << text;

    digits->SetFlags(SpriteFlag::kScalePosition | SpriteFlag::kAnchorRight);
    // The scale is 1.25, so the widths 3 + 7 come to 12.5. The text starts at 800 - 100 * 1.25 =
    // 675. The second glyph follows 3.75 later, at 678.75, which is cut to 678 before the half
    // pixel comes off.
    EXPECT_EQ(digits->DrawText(view, -100, 8, "1?x3"), 12.5f);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_TRUE(IsAt(device.draws[0], Box(674.5f, 9.5f, 684.5f, 19.5f)));
    EXPECT_TRUE(IsAt(device.draws[1], Box(677.5f, 9.5f, 687.5f, 19.5f)));
    EXPECT_TRUE(HasUvs(device.draws[1], Box(16.0f / 26, 0, 24.0f / 26, 1)));
}

TEST_F(Fonts, TheSheetFontIsNeverClippedAndCanBeMadeAgain)
{
    Resources().ReleaseFont(Resources().CreateFontByName(kTestSheetFont));
    Resources().ReleaseFont(Resources().CreateFontByName(kTestSheetFont));
    VFontBase& sheet = *Resources().CreateFontByName(kTestSheetFont);
    const Rect nowhere{500, 500, 1, 1};
    VSetClipRect(sheet, &nowhere);
    // The code \351 draws nothing but still advances by 8. 'A' is 65 = 4 * 16 + 1, hence column 1
    // of 16 and row 4 of 8 on the sheet.
    EXPECT_EQ(sheet.DrawText(view, 10, 10, "\351A"), 16);
    const RecordedDraw letter = OnlyDraw();
    EXPECT_TRUE(IsAt(letter, Box(17.5f, 9.5f, 25.5f, 25.5f)));
    EXPECT_TRUE(HasUvs(letter, Box(0.0625f, 0.5f, 0.125f, 0.625f)));
}

TEST_F(Fonts, CodesTakeNoRoomAndTintWhatFollows)
{
    // A letter takes 7 and a space 5. A backslash before a letter vanishes alone, so \ca keeps
    // both letters, and a tag that is never closed is plain text: <, a and b make 21.
    const std::pair<const char*, float> widths[] = {{"a b", 19},    {R"(a\1b)", 14}, {R"(a\)", 7},
                                                    {R"(\\1a)", 7}, {R"(\ca)", 14},  {R"(\<src=icon.tga>a)", 7},
                                                    {R"(\<ab)", 21}};
    for (const auto& [text, width] : widths) {
        EXPECT_EQ(font.MeasureText(&view, text), width) << text;
        EXPECT_EQ(font.DrawText(view, 0, 0, text), width) << text;
    }
    // Clears out what the loop queued, or it would be counted among the runs below.
    Drawn("");

    // Each colour code starts a new run. The tint replaces the colour but keeps the caller's alpha
    // of 0x80, and \0 goes back to the caller's colour.
    const auto runs = Drawn(R"(ab\2cd\1e\0f)", 0x80FFFFFF);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(IsAt(runs[1], Box(113.5f, 49.5f, 127.5f, 63.5f)));
    EXPECT_EQ(runs[1].vertices[0].colour, 0x8000FE00);
    EXPECT_EQ(runs[2].vertices[0].colour, 0x80FE0000);
    EXPECT_EQ(runs[3].vertices[0].colour, 0x80FFFFFF);
}

TEST_F(Fonts, InlinePicturesAreBareNamesAndLiveWhileTheyAreUsed)
{
    const auto draws = Drawn(R"(a\<offset=3 -4 scale=2 src=icon.tga size=64 32 rect=16 0 8 x>)");
    ASSERT_EQ(draws.size(), 2u);
    // The left edge is 100 + 7 for the letter + 3 of offset, less a half. The scale is 2 * 1.25 =
    // 2.5, so 8 columns give 20. The unreadable height falls back to the full 32 and gives 80.
    EXPECT_TRUE(IsAt(draws[0], Box(109.5f, 45.5f, 129.5f, 125.5f)));
    EXPECT_TRUE(HasUvs(draws[0], Box(0.25f, 0, 0.375f, 1)));

    // Measuring counts as a use, so the picture outlives the next flush. The flush after that
    // finds it unused and lets it go.
    font.MeasureText(nullptr, R"(\<src=icon.tga>)");
    font.Flush(view);
    EXPECT_TRUE(Resources().FindTexture("icon.tga"));
    Drawn("plain");
    EXPECT_FALSE(Resources().FindTexture("icon.tga"));

    // Shows that the archived picture can be loaded by this name, so its absence below is due to
    // the rule for tags.
    ASSERT_TRUE(Resources().CreateSprite("secret.bmp?private.dat"));
    for (const char* text : {R"(\<src=data/icon.tga>)", R"(\<src=secret.bmp?private.dat>)", R"(\<src=data\icon.tga>)",
                             R"(\<>)", R"(\<src=none.tga>)", R"(\<src=icon.tga size=0 0>)"})
        EXPECT_TRUE(Drawn(text).empty()) << text;
}

TEST_F(Fonts, AStringRunsOnIntoTheNextRowOfItsPage)
{
    Drawn(std::string(40, ' '));
    const auto pieces = Drawn("0123456789   ");
    ASSERT_EQ(pieces.size(), 2u);
    // The 40 spaces took 200 columns. This text needs 10 * 7 + 3 * 5 = 85, of which 55 fit before
    // column 255 and 30 go to the next row, 14 lines down.
    EXPECT_TRUE(IsAt(pieces[0], Box(99.5f, 49.5f, 154.5f, 63.5f)));
    EXPECT_TRUE(HasUvs(pieces[0], Box(200.0f / 256, 0, 255.0f / 256, 14.0f / 256)));
    EXPECT_TRUE(IsAt(pieces[1], Box(154.5f, 49.5f, 184.5f, 63.5f)));
    EXPECT_TRUE(HasUvs(pieces[1], Box(0, 14.0f / 256, 30.0f / 256, 28.0f / 256)));

    EXPECT_EQ(font.DrawText(view, 0, 0, std::string(5000, 'w')), VGlyphFont::kMaxStringWidth);
}

TEST_F(Fonts, ANewStringWritesOnlyThePartOfItsPageThatItTakes)
{
    Drawn(std::string(40, ' ')); // makes the page blank, then takes 200 columns of its first row
    Drawn("0123456789   ");      // on from there into the second row
    const auto ab = Drawn("ab");
    Drawn("ab"); // cached
    ASSERT_EQ(ab.size(), 1u);
    const int abWidth = static_cast<int>(ab[0].vertices[1].x - ab[0].vertices[0].x);
    const VPixelRect expected[] = {
        {0, 0, 256, 256}, {0, 0, 200, 14}, {200, 0, 55, 14}, {0, 14, 30, 14}, {30, 14, abWidth, 14}};
    // One upload blanks the page, the spaces and "ab" need one each and the digits two. The cached
    // "ab" adds none.
    ASSERT_EQ(device.uploads.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(device.uploads[i].texture, device.uploads[0].texture);
        EXPECT_EQ(device.uploads[i].area, expected[i]) << "upload " << i;
    }
}

TEST_F(Fonts, TheQueueIsDrawnWhenFullAndDroppedWithTheCache)
{
    for (int i = 0; i < 127; ++i)
        font.DrawText(view, 10, 10, "same");
    EXPECT_TRUE(device.draws.empty());
    // The 128th text pushes out the 127 before it and stays queued itself, which leaves one for
    // ReleaseCache to drop.
    font.DrawText(view, 10, 10, "same");
    EXPECT_EQ(TakeDraws().size(), 127u);
    font.ReleaseCache();
    EXPECT_TRUE(Drawn("").empty());
    EXPECT_EQ(device.GetUsage().textures, 0);
}

TEST_F(Fonts, ACachedStringIsDrawnInTheLookOfEachDraw)
{
    const float plain = font.DrawText(view, 0, 0, "ab");
    font.SetSpacing(5);
    EXPECT_EQ(font.DrawText(view, 0, 0, "ab"), plain + 8) << "four more pixels after each glyph";
    EXPECT_EQ(font.MeasureText(&view, "ab"), plain + 8);
    font.SetFixedPitch(true);
    EXPECT_EQ(font.DrawText(view, 0, 0, "ab"), font.MeasureText(&view, "ab"));
    font.SetFixedPitch(false);
    font.SetSpacing(1);
    EXPECT_EQ(font.DrawText(view, 0, 0, "ab"), plain);

    font.Flush(view);
    // All four were queued before this one flush, so each must have kept the spacing and pitch it
    // was drawn with.
    const std::vector<RecordedDraw> draws = TakeDraws();
    ASSERT_EQ(draws.size(), 4u);
    const auto width = [](const RecordedDraw& draw) { return draw.vertices[1].x - draw.vertices[0].x; };
    EXPECT_EQ(width(draws[1]), plain + 8);
    EXPECT_EQ(width(draws[3]), plain);
}

TEST_F(Fonts, ACloneSharesOnlyTheGlyphs)
{
    font.SetFixedPitch(true);
    VGlyphFont* clone = Resources().CreateGlyphFont(kTestGlyphFont);
    // Fixed pitch gives 3 * 14 = 42. The clone keeps its own setting and measures 7 + 5 + 7 = 19.
    EXPECT_EQ(font.MeasureText(nullptr, "a b"), 42);
    EXPECT_EQ(clone->MeasureText(nullptr, "a b"), 19);
    Resources().ReleaseFont(&font);
    Resources().PurgeUnused(0);
    EXPECT_EQ(clone->DrawText(view, 0, 0, "a"), 7);
    EXPECT_FALSE(Resources().CreateGlyphFont("none.wft"));
}

TEST(GlyphFile, ReadsBothDepthsAndRefusesDamage)
{
    const Bytes oneBit = {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x7F, 3, 1};
    const Bytes fourBits = {0, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0xF1, 0x08, 2, 0};
    const GlyphFile sharp = GlyphFile::Read(oneBit, "").value();
    EXPECT_EQ(sharp.GlyphOf(' ').coverage, (Bytes{255, 0, 0, 255}));
    // An advance above 255 shows that it is not read as a single byte.
    EXPECT_EQ(sharp.GlyphOf(' ').advance, 259);
    EXPECT_EQ(sharp.GlyphOf('\377').coverage, Bytes(4));
    // Compares addresses: a control character shares the glyph object of '$' instead of having one
    // of its own.
    EXPECT_EQ(&sharp.GlyphOf('\t'), &sharp.GlyphOf('$'));
    const GlyphFile smooth = GlyphFile::Read(fourBits, "").value();
    EXPECT_EQ(smooth.GlyphOf(' ').coverage, (Bytes{240, 16, 0, 128}));
    EXPECT_EQ(GlyphFile::Read(EncodeGlyphFile(smooth), "")->GlyphOf(' ').coverage, (Bytes{240, 16, 0, 128}));

    DriveDamage(EncodeGlyphFile(BlockGlyphs()), [](const Bytes& bytes) {
        const LogRecorder log;
        const bool read = GlyphFile::Read(bytes, "bad.wft").has_value();
        // Damaged bytes must either still read without a message or be refused with exactly one
        // that names the file.
        EXPECT_EQ(log.Count("bad.wft"), read ? 0 : 1);
    });
}

} // namespace
