/*
 * Pairs each constant bitmap font description with a predicate for the round modes that have it,
 * and finds fonts by sheet and mode. A lookup filters the table through the predicates and then
 * compares the sheet name with what is left. The pointers it returns lead into static arrays, so a
 * caller may keep them and frees nothing.
 */
#include "round/widgets/hud_fonts.h"

#include <algorithm>
#include <array>

namespace {

struct HudFontRow {
    HudFontDef font;
    /// Whether a round of the mode has it.
    bool (*servesMode)(GameMode mode);
};

bool AnyMode(GameMode)
{
    return true;
}

bool SkinsModes(GameMode mode)
{
    return mode == GameMode::GuildBattle || mode == GameMode::ZelBattle;
}

bool ZelBattleOnly(GameMode mode)
{
    return mode == GameMode::ZelBattle;
}

// The hole font's last two characters have no cell.
constexpr std::array<HudFontRow, 8> kRows = {{
    {{"[font_hole.jpg", 16, 16, 128, 32, "1234567890ym%-.,+>"}, AnyMode},
    {{"[font_bar.jpg", 16, 16, 128, 32, "1234567890ym%-. "}, AnyMode},
    {{"[font_wind.jpg", 16, 16, 128, 64, "1234567890ym%-.?/:"}, AnyMode},
    {{"[font_club.jpg", 32, 32, 128, 128, "0123456789abcdef"}, AnyMode},
    {{"[bigfont.jpg", 32, 32, 256, 128, "1234567890ym%-./x?() "}, AnyMode},
    {{"[font_hole_skins_red.jpg", 16, 16, 128, 32, "1234567890-,"}, SkinsModes},
    {{"[font_hole_skins_blue.jpg", 16, 16, 128, 32, "1234567890+,"}, SkinsModes},
    {{"[font_hole_skins_grey.jpg", 16, 16, 128, 32, "1234567890>,"}, ZelBattleOnly},
}};

// Keeps the fonts at the same indices as kRows: HudFontsFor tests row i there and returns the
// address of entry i here. Reordering just one of the two arrays would hand out the wrong font.
constexpr std::array<HudFontDef, 8> kFonts = [] {
    std::array<HudFontDef, 8> fonts;
    std::ranges::transform(kRows, fonts.begin(), &HudFontRow::font);
    return fonts;
}();

constexpr HudFontDef kBigDigits = {"[bigfont.jpg", 32, 32, 256, 128, "1234567890ym%-./x "};

} // namespace

std::optional<int> HudFontDef::CellOf(char character) const
{
    const size_t place = characters.find(character);
    // A set may be longer than its sheet. The hole font's 128 by 32 picture holds 8 columns by 2
    // rows, 16 cells, so '+' at place 16 has none, while ',' at place 15 takes the last one.
    if (place == std::string_view::npos || static_cast<int>(place) >= Cells())
        return std::nullopt;
    return static_cast<int>(place);
}

FontDescription HudFontDef::Description() const
{
    return {.pageNames = {std::string(sheet)},
            .cellWidth = glyphWidth,
            .cellHeight = glyphHeight,
            .pageWidth = sheetWidth,
            .pageHeight = sheetHeight,
            .characters = std::string(characters)};
}

std::span<const HudFontDef> AllHudFonts()
{
    return kFonts;
}

std::vector<const HudFontDef*> HudFontsFor(GameMode mode)
{
    std::vector<const HudFontDef*> fonts;
    for (size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].servesMode(mode))
            fonts.push_back(&kFonts[i]);
    return fonts;
}

const HudFontDef* FindHudFont(std::string_view sheet, GameMode mode)
{
    for (const HudFontDef* font : HudFontsFor(mode))
        if (font->sheet == sheet)
            return font;
    return nullptr;
}

const HudFontDef& BigDigitsFont()
{
    return kBigDigits;
}
