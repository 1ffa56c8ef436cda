// A ".wft" file: a square bitmap and an advance for every byte code from 32 up (see docs/drawing.md).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct GlyphFile {
    static constexpr int kFirstCode = 32;
    static constexpr int kGlyphCount = 256 - kFirstCode;
    static constexpr int kMaxCellSize = 64;

    struct Glyph {
        std::vector<uint8_t> coverage; ///< A byte for each pixel of the cell, row by row from the top.
        int advance = 0;
    };

    int cellSize = 0;
    bool antialiased = false;  ///< Four bits a pixel in the file, instead of one.
    std::vector<Glyph> glyphs; ///< All kGlyphCount of them; blank where the file has ended.

    /// Logs what is wrong with a file that it refuses, under that name.
    static std::optional<GlyphFile> Read(std::span<const uint8_t> bytes, std::string_view name);

    /// Makes every glyph an empty cell with no advance.
    void MakeBlank();
    /// The bytes that one row of a glyph takes in the file.
    size_t RowSize() const { return ((antialiased ? 4 : 1) * cellSize + 7) / 8; }
    /// Control codes show as "$".
    const Glyph& GlyphOf(char character) const;
};
