/*
 * Splits text into plain runs and the colour codes between \c marks, and reads or writes those
 * codes. TakeSegment is the basic step: it cuts one run and the code after it from the front of
 * the view, so callers loop until nothing is left. The returned views point into the caller's
 * text, which must outlive them.
 */
#include "ui/controls/colour_codes.h"

#include "base/format.h"
#include "base/text.h"

namespace {

constexpr std::string_view kMark = "\\c";
constexpr size_t kNone = std::string_view::npos;

std::optional<FrTextStyle> StyleOfLetter(char letter)
{
    switch (ToLowerAscii(letter)) {
    case 'n': return FrTextStyle::Plain;
    case 't': return FrTextStyle::Embossed;
    case 'o': return FrTextStyle::Outlined;
    case 's': return FrTextStyle::Shadowed;
    default: return std::nullopt;
    }
}

// One character is read as a style letter, never as a colour. Longer items fill the text colour,
// then the shadow colour, and further ones are ignored. So "0xFFFF0000,0xFF000000,o" gives red
// text, a black shadow and an outline; an unreadable colour counts as 0 but still takes its place.
void ReadItem(std::string_view item, FrColourCode& code)
{
    if (item.size() == 1) {
        if (const auto style = StyleOfLetter(item[0]))
            code.style = style;
    } else if (!item.empty() && !code.shadowColour) {
        (code.textColour ? code.shadowColour : code.textColour) = LeadingHex(item).value_or(0);
    }
}

} // namespace

size_t ColourCodeLength(std::string_view text)
{
    if (!text.starts_with(kMark))
        return 0;
    const size_t closingMark = text.find(kMark, kMark.size());
    // A code that is never closed swallows the rest of the text.
    return closingMark == kNone ? text.size() : closingMark + kMark.size();
}

FrTextSegment TakeSegment(std::string_view& rest)
{
    FrTextSegment segment;
    segment.text = rest.substr(0, rest.find(kMark));
    rest.remove_prefix(segment.text.size());
    segment.code = rest.substr(0, ColourCodeLength(rest));
    rest.remove_prefix(segment.code.size());
    return segment;
}

FrColourCode ParseColourCode(std::string_view code)
{
    FrColourCode parsed;
    if (!code.starts_with(kMark))
        return parsed;
    code.remove_prefix(kMark.size());
    for (const std::string_view item : SplitText(code.substr(0, code.find(kMark)), ","))
        ReadItem(item, parsed);
    return parsed;
}

std::string StripColourCodes(std::string_view text)
{
    std::string plain;
    while (!text.empty())
        plain += TakeSegment(text).text;
    return plain;
}

std::string WrapInColour(std::string_view text, uint32_t colour, uint32_t textColour, uint32_t shadowColour)
{
    return FormatText("\\c0x%08x\\c", colour).append(text) +
           FormatText("\\c0x%08x,0x%08x\\c", textColour, shadowColour);
}
