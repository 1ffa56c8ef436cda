// Writes the ".wft" glyph files of the glyph-cache font.
#pragma once

#include "base/bytes.h"
#include "engine/core/fonts/glyph_file.h"

/// Coverage keeps its top four bits if the file is antialiased, else its top one.
Bytes EncodeGlyphFile(const GlyphFile& file);
