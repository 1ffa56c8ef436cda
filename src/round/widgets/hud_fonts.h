// The bitmap fonts of the round's readouts: one picture each, cut into equal cells, one cell for each character of a
// fixed set. The table is constant, so a readout that outlives the others never holds a row that has gone.
#pragma once

#include "engine/core/fonts/grid_font.h"
#include "gamedata/basics/game_mode.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct HudFontDef {
    std::string_view sheet; ///< The picture, with the leading '[' of its texture mode.
    int glyphWidth = 0;
    int glyphHeight = 0;
    int sheetWidth = 0;
    int sheetHeight = 0;
    /// A character's place in the set is its cell, counted row by row from the top left.
    std::string_view characters;

    int Columns() const { return sheetWidth / glyphWidth; }
    int Cells() const { return Columns() * (sheetHeight / glyphHeight); }
    /// None for a character outside the set, or one past the sheet's last cell.
    std::optional<int> CellOf(char character) const;
    /// The cell's top left corner in the sheet, in pixels.
    int CellX(int cell) const { return cell % Columns() * glyphWidth; }
    int CellY(int cell) const { return cell / Columns() * glyphHeight; }

    /// What the engine's font is built from: one sheet.
    FontDescription Description() const;
};

/// All the fonts, in the order the readouts know them; the skins fonts only serve some modes.
std::span<const HudFontDef> AllHudFonts();
/// The fonts of a round of this mode, in the table's order.
std::vector<const HudFontDef*> HudFontsFor(GameMode mode);
/// Null for a sheet that a round of this mode does not have. The name is compared exactly.
const HudFontDef* FindHudFont(std::string_view sheet, GameMode mode);

/// The big digits of the letters, the screen's score line and the result window: the big sheet with a shorter set, so
/// that a space is the cell after the 'x' rather than the readouts' last one.
const HudFontDef& BigDigitsFont();
