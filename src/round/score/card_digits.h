// The digit images of a score card ("0" to "9", "+", "-" and "?" of an image group), and the numbers drawn with them:
// each glyph in its image's size, the text placed by the sum of their widths.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class FrManager;
class VDib;

struct CardDigits {
    std::array<const VDib*, 10> digits{};
    const VDib *plus = nullptr, *minus = nullptr;
    const VDib* question = nullptr; ///< Set by the cards that show one.

    /// Looks the digits and signs up in the image group; a missing one stays null and is skipped when drawn.
    void Load(const FrManager& manager, std::string_view pack);
    /// Null for a character without a glyph.
    const VDib* Glyph(char c) const;
    /// The width of the text. With `tight`, a text of more than three glyphs advances 2 pixels less per glyph.
    float Width(std::string_view text, bool tight) const;
    /// `align` 0 starts at x, 1 centres on it and 2 ends there; the start is cut to a whole pixel.
    void Draw(std::string_view text, float x, float y, uint32_t colour, int align, bool tight = false) const;
};
