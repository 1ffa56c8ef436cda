// The codes inside the lines of an edit: `\c0xffff0000,0xff000000,O\c` sets the text colour, the shadow colour and
// the style of whatever follows it.
#pragma once

#include "ui/render/text_style.h"

#include <optional>
#include <string>
#include <string_view>

/// What one code asks for. Its items come in any order; the first colour is the text's, the second the shadow's.
struct FrColourCode {
    std::optional<uint32_t> textColour;
    std::optional<uint32_t> shadowColour;
    std::optional<FrTextStyle> style;
};

/// A stretch of plain text and the code that ends it.
struct FrTextSegment {
    std::string_view text;
    std::string_view code; ///< with its marks; empty at the end of the line
};

/// The length of the code that `text` begins with, or 0. A code that is never closed runs to the end.
size_t ColourCodeLength(std::string_view text);

/// Takes the next segment off the front of `rest`.
FrTextSegment TakeSegment(std::string_view& rest);

FrColourCode ParseColourCode(std::string_view code);

std::string StripColourCodes(std::string_view text);

/// `text` in `colour`, followed by the code that goes back to the two given colours.
std::string WrapInColour(std::string_view text, uint32_t colour, uint32_t textColour, uint32_t shadowColour);
