// The readout fonts of the sample content: every character that a font's set gives a cell has a glyph there, as wide
// as its bright pixels, and a text drawn with them lands where its advances say.
#include "app/mount_archives.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/fonts/grid_font.h"
#include "round/widgets/hud_fonts.h"
#include "support/app/app_rig.h"
#include "tests/round/widgets/widget_pictures.h"

#include <gtest/gtest.h>

namespace {

// Mounts the sample content from the rig's own folder, so the tests measure the real font sheets
// instead of generated pictures.
class SampleFonts : public testing::Test {
protected:
    SampleFonts()
    {
        // The order matters: old archives go first, so no sheet can come from them, and mounting
        // waits until the new files are in place.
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

// The measured width must stay within the cell: at a glyph width of 30, above 6 and below 29. A
// blank is left out here and must measure 0.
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
    // Compares two cells of one font, where cell 0 holds the 1, so a fixed advance for every
    // character would fail.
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
        // The pen moves by the advance that drawing returned plus a gap of 2, so it ends just past
        // the last glyph.
        pen += advance + 2;
    }
    const VDib screen = rig.Capture();
    KeepPicture(rig, "hud_font_text");
    int bright = 0;
    for (int y = 100; y < 132; ++y)
        for (int x = 100; x < static_cast<int>(pen); ++x)
            bright += (RgbAt(screen, x, y) & 0xFF) > 200;
    EXPECT_GT(bright, 150) << "the glyphs' white strokes";
    // A column 24 pixels past the pen must stay black over the text's height and 4 rows either
    // side.
    for (int y = 96; y < 136; ++y)
        ASSERT_EQ(RgbAt(screen, static_cast<int>(pen) + 24, y), 0u) << "nothing past the text";
}

} // namespace

namespace {

// A sheet that can't be fully decoded counts as having no glyphs at all, and using it must do no
// harm.
TEST(DamagedFontSheet, HasNoGlyphsAndDrawsNothing)
{
    // The picture is solid white, so any part that was decoded and drawn would show up as bright
    // pixels below.
    Bytes broken = EncodeJpeg(SolidImage(256, 128, 0xFFFFFFFF, 24), 90);
    broken.resize(broken.size() / 2);
    EngineRig rig({{"data/[bigfont.jpg", broken}});
    const HudFontDef& def = *FindHudFont("[bigfont.jpg", GameMode::Stroke);
    std::unique_ptr<VFont> font = Resources().CreateFont();
    font->Create(def.Description());
    // All cells are drawn at the same spot, so one 32 by 32 area, sampled at every second pixel,
    // covers them.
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
