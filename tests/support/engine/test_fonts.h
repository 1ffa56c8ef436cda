// Fonts whose every character is a solid block, so that a test knows which pixels a text covers.
#pragma once

#include "devkit/formats/named_bytes.h"
#include "engine/core/fonts/glyph_file.h"

constexpr std::string_view kTestGlyphFont = "fnt_Arial_14.wft";
constexpr std::string_view kTestSheetFont = "data/Misc/font.bmp";

/// Blocks of 6 x 10 pixels, 2 below the top of a cell of 14. With the usual spacing a letter takes 7 and a space 5.
GlyphFile BlockGlyphs();

/// The two fonts that the game asks for by name: BlockGlyphs, and a sheet with such blocks in its cells of 8 x 16.
std::vector<NamedBytes> TestFonts();
