#include "ui/controls/word_wrap.h"

#include "ui/controls/colour_codes.h"

#include <algorithm>

namespace {

constexpr size_t kNone = std::string_view::npos;

/// How much of a paragraph goes on one line.
struct Fit {
    size_t length = kNone; ///< kNone when not even the first step fits
    size_t lastSpace = kNone;
};

Fit FindFit(std::string_view text, float width, const FrTextMeasure& measure)
{
    Fit fit;
    size_t mark = 0;
    do {
        mark = std::min(mark + std::max<size_t>(ColourCodeLength(text.substr(mark)), 1), text.size());
        if (measure(WithoutTrailingBlank(StripColourCodes(text.substr(0, mark)))) >= width)
            break;
        fit.length = mark;
        if (mark < text.size() && text[mark] == ' ')
            fit.lastSpace = mark;
    } while (mark < text.size());
    return fit;
}

void WrapParagraph(std::string_view text, float width, const FrTextMeasure& measure, std::vector<FrWrappedLine>& lines)
{
    for (;;) {
        const Fit fit = FindFit(text, width, measure);
        if (fit.length == kNone)
            return;
        if (fit.length == text.size()) {
            lines.push_back({text, true});
            return;
        }
        const size_t end = fit.lastSpace != kNone ? fit.lastSpace : fit.length;
        lines.push_back({text.substr(0, end), false});
        text.remove_prefix(IsBlank(text[end]) ? end + 1 : end);
    }
}

} // namespace

std::vector<FrWrappedLine> WrapText(std::string_view text, float width, const FrTextMeasure& measure)
{
    std::vector<FrWrappedLine> lines;
    for (;;) {
        const size_t lineBreak = text.find('\n');
        std::string_view paragraph = text.substr(0, lineBreak);
        if (paragraph.ends_with('\r'))
            paragraph.remove_suffix(1);
        WrapParagraph(paragraph, width, measure, lines);
        if (lineBreak == kNone)
            return lines;
        text.remove_prefix(lineBreak + 1);
    }
}
