/*
 * Checks how the round's readouts find a font and how a character becomes a picture on its sheet.
 * A lookup by sheet name and game mode gives a pointer into one shared table, or null when that
 * mode lacks the sheet. The definition then turns a character into a cell through its place in the
 * character set, and the cell into a pixel position.
 */
#include "round/widgets/hud_fonts.h"

#include <gtest/gtest.h>

namespace {

TEST(HudFonts, ARoundHasTheSkinsFontsOnlyInItsModes)
{
    const struct {
        GameMode mode;
        size_t fonts;
        const char* last;
    } cases[] = {
        {GameMode::Stroke, 5, "[bigfont.jpg"},
        {GameMode::Match, 5, "[bigfont.jpg"},
        {GameMode::GuildBattle, 7, "[font_hole_skins_blue.jpg"},
        {GameMode::ZelBattle, 8, "[font_hole_skins_grey.jpg"},
    };
    for (const auto& c : cases) {
        const auto fonts = HudFontsFor(c.mode);
        // Stops the test on a wrong count, since front() and back() of an empty list are
        // undefined.
        ASSERT_EQ(fonts.size(), c.fonts) << static_cast<int>(c.mode);
        EXPECT_EQ(fonts.front()->sheet, "[font_hole.jpg");
        EXPECT_EQ(fonts.back()->sheet, c.last);
    }
    EXPECT_EQ(FindHudFont("[font_hole_skins_grey.jpg", GameMode::GuildBattle), nullptr);
    EXPECT_EQ(FindHudFont("[FONT_BAR.JPG", GameMode::Stroke), nullptr) << "names are compared exactly";
    EXPECT_EQ(FindHudFont("[font_bar.jpg", GameMode::Stroke), &AllHudFonts()[1]);
}

TEST(HudFonts, ACharactersPlaceInItsSetIsItsCellWhileTheSheetHasOne)
{
    const HudFontDef& hole = *FindHudFont("[font_hole.jpg", GameMode::Stroke);
    const HudFontDef& club = *FindHudFont("[font_club.jpg", GameMode::Stroke);
    const HudFontDef& big = *FindHudFont("[bigfont.jpg", GameMode::Stroke);
    // The set begins 1234567890, so zero comes after nine and takes cell 9.
    EXPECT_EQ(big.CellOf('1'), 0);
    EXPECT_EQ(big.CellOf('0'), 9);
    EXPECT_EQ(big.CellOf(' '), 20);
    EXPECT_EQ(club.CellOf('a'), 10);
    EXPECT_EQ(hole.CellOf(','), 15);
    EXPECT_EQ(hole.CellOf('+'), std::nullopt) << "the hole sheet has sixteen cells";
    EXPECT_EQ(hole.CellOf('>'), std::nullopt);
    EXPECT_EQ(hole.CellOf('q'), std::nullopt);

    // Cells run along the rows of the grid from the top left.
    EXPECT_EQ(std::pair(hole.CellX(9), hole.CellY(9)), std::pair(16, 16));
    EXPECT_EQ(std::pair(club.CellX(10), club.CellY(10)), std::pair(64, 64));
    // Eight columns of 32 pixels fill the 256 wide sheet, so cell 9 is column 1 of row 1.
    EXPECT_EQ(std::pair(big.CellX(9), big.CellY(9)), std::pair(32, 32));

    const FontDescription description = big.Description();
    EXPECT_EQ(description.pageNames, std::vector<std::string>{"[bigfont.jpg"});
    EXPECT_EQ(description.pageWidth, 256);
    EXPECT_EQ(description.characters, "1234567890ym%-./x?() ");
}

TEST(HudFonts, TheBigDigitsShareTheBigSheetButPlaceTheSpaceAfterTheX)
{
    const HudFontDef& digits = BigDigitsFont();
    const HudFontDef& big = *FindHudFont("[bigfont.jpg", GameMode::Stroke);
    EXPECT_EQ(digits.sheet, big.sheet);
    EXPECT_EQ(std::pair(digits.Columns(), digits.Cells()), std::pair(big.Columns(), big.Cells()));
    EXPECT_EQ(digits.CellOf('x'), 16);
    // Without ?, ( and ) the space directly follows the x, on the cell the readouts' set gives to
    // the question mark. A cell number is therefore good only with the set it was looked up in.
    EXPECT_EQ(digits.CellOf(' '), 17) << "the readouts' set has it at 20";
    EXPECT_EQ(big.CellOf(' '), 20);
    EXPECT_EQ(digits.CellOf('?'), std::nullopt);
    EXPECT_EQ(digits.Description().characters, "1234567890ym%-./x ");
}

} // namespace
