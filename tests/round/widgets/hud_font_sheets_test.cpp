// The readout fonts of the sample content: every character that a font's set gives a cell has a glyph there, as wide
// as its bright pixels, and a text drawn with them lands where its advances say.
#include "app/mount_archives.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/fonts/grid_font.h"
#include "round/widgets/hud_font.h"
#include "round/widgets/hud_fonts.h"
#include "support/app/app_rig.h"
#include "tests/round/widgets/widget_pictures.h"

#include <gtest/gtest.h>

namespace {

class SampleFonts : public testing::Test {
protected:
    SampleFonts()
    {
        VUnmountAllArchives();
        if (!InstallSampleContent(rig.Folder().Path()))
            throw std::runtime_error("the sample content has not been built");
        MountArchives();
    }

    std::unique_ptr<VFont> Font(const HudFontDef& def)
    {
        std::unique_ptr<VFont> font = Resources().CreateFont();
        font->Create(def.Description());
        return font;
    }

    AppRig rig;
};

TEST_F(SampleFonts, EveryCharacterWithACellHasAGlyphNoWiderThanItsCell)
{
    for (const HudFontDef& def : AllHudFonts()) {
        const auto font = Font(def);
        for (const char character : def.characters) {
            const std::optional<int> cell = def.CellOf(character);
            if (!cell || character == ' ')
                continue;
            const float width = font->CellWidth(nullptr, *cell);
            EXPECT_GT(width, def.glyphWidth / 5) << def.sheet << " '" << character << "'";
            EXPECT_LT(width, def.glyphWidth - 1) << def.sheet << " '" << character << "' reaches into its neighbour";
        }
        if (const auto blank = def.CellOf(' ')) {
            EXPECT_EQ(font->CellWidth(nullptr, *blank), 0) << def.sheet << ": the blank cell is empty";
        }
    }
    const auto big = Font(AllHudFonts()[4]);
    EXPECT_GT(big->CellWidth(nullptr, *AllHudFonts()[4].CellOf('m')), big->CellWidth(nullptr, 0) + 4)
        << "an m is wider than a 1: the spacing comes from the pictures";
}

TEST_F(SampleFonts, ATextIsDrawnCellByCellAtItsAdvances)
{
    const HudFontDef& def = *FindHudFont("[bigfont.jpg", GameMode::Stroke);
    const auto font = Font(def);
    float pen = 100;
    for (const char character : std::string_view("270m")) {
        const float advance = font->DrawCell(rig.View(), pen, 100, *def.CellOf(character), 0, 0xFFFFFFFF);
        EXPECT_GT(advance, 8) << character;
        pen += advance + 2;
    }
    const VDib screen = rig.Capture();
    KeepPicture(rig, "hud_font_text");
    int bright = 0;
    for (int y = 100; y < 132; ++y)
        for (int x = 100; x < static_cast<int>(pen); ++x)
            bright += (RgbAt(screen, x, y) & 0xFF) > 200;
    EXPECT_GT(bright, 150) << "the glyphs' white strokes";
    for (int y = 96; y < 136; ++y)
        ASSERT_EQ(RgbAt(screen, static_cast<int>(pen) + 24, y), 0u) << "nothing past the text";
}

/// The columns of the screen's row band in which something bright was drawn.
std::pair<int, int> BrightColumns(const VDib& screen, int top, int bottom)
{
    int first = -1, last = -1;
    for (int x = 0; x < screen.Width(); ++x)
        for (int y = top; y < bottom; ++y)
            if ((RgbAt(screen, x, y) & 0xFF) > 200) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

TEST_F(SampleFonts, AReadoutAlignsItsTextByTheMeasuredAdvances)
{
    CHudFont readout;
    readout.SetFont("[bigfont.jpg");
    const HudFontDef& def = *FindHudFont("[bigfont.jpg", GameMode::Stroke);
    const auto font = Font(def);
    float advances = 0; // of "270" at scale 1, with a spacing of 4
    for (const char character : std::string_view("270"))
        advances += font->CellWidth(&rig.View(), *def.CellOf(character)) + 4;

    const struct {
        CHudFont::Alignment alignment;
        float shift; ///< Of the text drawn at x, against the text that starts at x.
    } cases[] = {
        {CHudFont::kAlignLeft, 0},
        {CHudFont::kAlignCentre, -advances * 0.5f},
        {CHudFont::kAlignRight, -(advances - 4)},
    };
    int leftAligned = -1;
    for (const auto& c : cases) {
        rig.NextFrame();
        readout.alignment = c.alignment;
        readout.DrawText(400, 100, "270", 4, 0, 1);
        const auto [first, last] = BrightColumns(rig.Capture(), 100, 132);
        ASSERT_GE(first, 400 - advances) << c.alignment;
        leftAligned = leftAligned < 0 ? first : leftAligned;
        EXPECT_NEAR(first, leftAligned + c.shift, 1) << c.alignment;
        EXPECT_LT(last, 400 + c.shift + advances) << c.alignment;
    }

    readout.colour = 0xFF00FF00;
    readout.SetFont("[font_bar.jpg");
    EXPECT_EQ(readout.colour, 0xFFFFFFFFu) << "a new font draws in opaque white again";
    EXPECT_EQ(readout.alignment, CHudFont::kAlignLeft);
    EXPECT_FLOAT_EQ(readout.TextWidth("123", 2, 1), 36) << "half a glyph and twice the spacing for each character";

    rig.NextFrame();
    readout.SetFont("[font_hole_skins_grey.jpg"); // not a plain round's
    readout.DrawText(400, 100, "12", 0, 0, 1);
    readout.SetFont("[font_hole.jpg");
    readout.DrawText(400, 140, "+>", 0, 0, 1); // characters without a cell
    EXPECT_EQ(BrightColumns(rig.Capture(), 90, 180).first, -1) << "nothing drawn";
}

} // namespace

namespace {

TEST(DamagedFontSheet, HasNoGlyphsAndDrawsNothing)
{
    Bytes broken = EncodeJpeg(SolidImage(256, 128, 0xFFFFFFFF, 24), 90);
    broken.resize(broken.size() / 2);
    EngineRig rig({{"data/[bigfont.jpg", broken}});
    const HudFontDef& def = *FindHudFont("[bigfont.jpg", GameMode::Stroke);
    std::unique_ptr<VFont> font = Resources().CreateFont();
    font->Create(def.Description());
    for (int cell = 0; cell < def.Cells(); ++cell) {
        EXPECT_EQ(font->CellWidth(nullptr, cell), 0) << cell;
        EXPECT_EQ(font->DrawCell(rig.View(), 100, 100, cell, 0, 0xFFFFFFFF), 0) << cell;
    }
    const VDib screen = rig.Capture();
    for (int y = 100; y < 132; y += 2)
        for (int x = 100; x < 132; x += 2)
            ASSERT_EQ(RgbAt(screen, x, y), 0u) << x << "," << y;
}

} // namespace
