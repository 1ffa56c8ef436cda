// The readouts' base and the landing spot's yard readout, drawn on a real device from sheets whose cells can be told
// apart by their colour.
#include "engine/core/fonts/grid_font.h"
#include "round/widgets/hud_widget.h"
#include "tests/round/widgets/widget_pictures.h"

#include <gtest/gtest.h>

namespace {

/// Every cell of the sheet is filled with a red that tells its number.
int RedOfCell(int cell)
{
    // Steps of 6 keep neighbours apart under CellAt's tolerance of 2: cell 5 is 90 and is matched
    // from 88 to 92, cell 6 from 94. Cell 31, the last one CellAt tries, gives 246 and still fits
    // a byte.
    return 60 + cell * 6;
}

// Green and blue are full in each glyph whatever its number, so LitRuns can find glyphs by green
// while CellAt reads the number from red. The last two columns of a cell stay black to part
// neighbouring glyphs on the screen.
NamedBytes NumberedSheet(const HudFontDef& def)
{
    VDib image = SolidImage(def.sheetWidth, def.sheetHeight, 0xFF000000, 24);
    for (int cell = 0; cell < def.Cells(); ++cell)
        for (int y = 0; y < def.glyphHeight; ++y)
            for (int x = 0; x < def.glyphWidth - 2; ++x)
                image.SetPixel24(def.CellX(cell) + x, def.CellY(cell) + y, RedOfCell(cell), 255, 255);
    // JPEG is lossy, so the top quality is needed to keep the reds within CellAt's tolerance.
    return {"data/" + std::string(def.sheet), EncodeJpeg(image, 100)};
}

/// The lit columns of a row of the screen, as runs of [first, last].
std::vector<std::pair<int, int>> LitRuns(const VDib& screen, int y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < screen.Width(); ++x) {
        if ((RgbAt(screen, x, y) >> 8 & 0xFF) < 128)
            continue;
        // A pixel next to the last run extends it, and a gap starts a new one: lit columns 5, 6, 7
        // and 10 give [5, 7] and [10, 10].
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

/// The cell whose red the pixel shows, or -1.
int CellAt(const VDib& screen, int x, int y)
{
    const int red = static_cast<int>(RgbAt(screen, x, y) >> 16 & 0xFF);
    for (int cell = 0; cell < 32; ++cell)
        if (std::abs(red - RedOfCell(cell)) <= 2)
            return cell;
    return -1;
}

class HudWidget : public testing::Test {
protected:
    // The lookup's result is dereferenced unchecked, so the sheet must be one that a stroke round
    // has.
    static const HudFontDef& Def(std::string_view sheet) { return *FindHudFont(sheet, GameMode::Stroke); }

    EngineRig rig{{NumberedSheet(Def("[font_wind.jpg")), NumberedSheet(Def("[font_bar.jpg"))}};
};

class BarText : public CHudFont {
public:
    BarText() { SetFont("[font_bar.jpg", GameMode::Stroke); }
};

TEST_F(HudWidget, SelectingAFontMakesItWhiteAndLeftAlignedAndAnUnknownSheetDrawsNothing)
{
    BarText widget;
    widget.colour = 0xFF00FF00;
    widget.alignment = HudAlign::kRight;
    // Choosing a font resets colour and alignment even when it is the same font, so a widget has
    // to set both after SetFont.
    widget.SetFont("[font_bar.jpg", GameMode::Stroke);
    EXPECT_EQ(widget.colour, kWhite);
    EXPECT_EQ(widget.alignment, HudAlign::kLeft);
    // Three characters of 8 + 2 * 2 = 12 pixels each make 36.
    EXPECT_EQ(widget.TextWidth("123", 2, 1), 36.0f) << "half a cell and two spacings a character";

    // A failed choice does not keep the font selected before: the target's row becomes null, and
    // drawing has to cope with that.
    widget.SetFont("[font_hole_skins_grey.jpg", GameMode::Stroke);
    EXPECT_EQ(widget.DefaultTarget().row, nullptr) << "a stroke round has no skins fonts";
    widget.DrawText(rig.View(), 100, 100, "123", 1, 0, 1);
    EXPECT_TRUE(LitRuns(rig.Capture(), 108).empty());
}

TEST_F(HudWidget, AnAlignedTextEndsOrCentresOnItsPointAndSkipsWhatTheFontLacks)
{
    BarText widget;
    const VFont& font = *widget.DefaultTarget().font;
    const float scale = 2, spacing = 3;
    // "1q2": the q has no cell and takes no room.
    const float advances = font.CellWidth(&rig.View(), 0) * scale + font.CellWidth(&rig.View(), 1) * scale;
    // The width used for aligning scales the spacing, 2 * 3 * 2 = 12 pixels for the two characters
    // that have a cell, although the pen itself moves by the unscaled 3.
    const float width = advances + 2 * spacing * scale;
    const struct {
        HudAlign align;
        float start;
        int y;
    } cases[] = {
        {HudAlign::kLeft, 100, 100},
        {HudAlign::kCentre, 400 - width * 0.5f, 200},
        {HudAlign::kRight, 400 - (width - spacing), 300},
    };
    // The three texts stand 100 rows apart, so one capture can be measured for all of them.
    for (const auto& c : cases) {
        widget.alignment = c.align;
        widget.DrawText(rig.View(), c.align == HudAlign::kLeft ? 100 : 400, static_cast<float>(c.y), "1q2", spacing, 0,
                        scale);
    }
    const VDib screen = rig.Capture();
    KeepPicture(rig, "hud_widget_aligned");
    for (const auto& c : cases) {
        const auto runs = LitRuns(screen, c.y + 10);
        ASSERT_EQ(runs.size(), 2u) << static_cast<int>(c.align);
        EXPECT_NEAR(runs[0].first, c.start, 1.0f) << static_cast<int>(c.align);
        // Four columns into the run the colour is clear of the glyph's filtered edge.
        EXPECT_EQ(CellAt(screen, runs[0].first + 4, c.y + 10), 0);
        EXPECT_EQ(CellAt(screen, runs[1].first + 4, c.y + 10), 1);
        EXPECT_NEAR(runs[1].first - runs[0].first, font.CellWidth(&rig.View(), 0) * scale + spacing, 1.0f)
            << "the pen moves by the advance and the unscaled spacing";
    }
    EXPECT_EQ(font.Scale(), 1.0f) << "the font's own scale is given back";
}

TEST_F(HudWidget, TheYardReadoutCentresTheLevelDistanceAboveItsPoint)
{
    CHudWind wind(GameMode::Stroke);
    // The legs of 96 and 128 along x and z make the distance of 160, which reads as 50 yards at
    // 3.2 units a yard.
    wind.pointX = 0, wind.pointY = -3, wind.pointZ = 14;
    // 160 units away on the ground, and high above: the height does not count.
    wind.Draw(rig.View(), Vec3{96, 400, 14 + 128});
    // Projecting the same point through the same view tells where the text belongs without fixing
    // the camera's numbers here.
    VVertex at;
    rig.View().ProjectWorldPoint(at, {0, -3, 14});
    const VDib screen = rig.Capture();
    KeepPicture(rig, "hud_wind");
    // The text's top is 25 pixels above the point, and 8 rows further down the line crosses the
    // glyphs.
    const int row = static_cast<int>(at.y) - 25 + 8;
    const auto runs = LitRuns(screen, row);
    // The loop below indexes three runs, so a different count has to end the test here.
    ASSERT_EQ(runs.size(), 3u) << "50y";
    const int wanted[] = {*Def("[font_wind.jpg").CellOf('5'), *Def("[font_wind.jpg").CellOf('0'),
                          *Def("[font_wind.jpg").CellOf('y')};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(CellAt(screen, runs[i].first + 4, row), wanted[i]) << i;
    const float middle = (runs.front().first + runs.back().second + 3) * 0.5f;
    EXPECT_NEAR(middle, at.x, 2.0f) << "centred on the point, the last spacing included";
    EXPECT_TRUE(LitRuns(screen, static_cast<int>(at.y) - 27).empty()) << "its top is 25 pixels above the point";
}

} // namespace
