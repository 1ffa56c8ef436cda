// How an edit shows its lines: alignment, justification, colour codes, the password mask and the caret.
#include "ui/controls/edit.h"

#include "engine/core/draw2d/screen_shapes.h"
#include "ui/controls/colour_codes.h"
#include "ui/controls/control_metrics.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/word_wrap.h"
#include "ui/render/emoticon_renderer.h"
#include "ui/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kCaretColour = 0xFFFFFFFF;
constexpr char kHiddenWordMark = '\b'; // may precede a word, and is not drawn

} // namespace

/// Where the next word of a line goes, and how the line's spare width is shared among its gaps.
struct FrEdit::Pen {
    Vec2 position;
    float gapWidth = 0.0f;
    int gapsLeft = 0;
    int lastGapExtra = 0;

    // The last counted gap also takes the pixels that did not divide evenly. On a line that is not
    // justified the count starts at 0 and goes negative, so every gap stays one space wide.
    void SkipGap() { position.x += gapWidth + static_cast<float>(--gapsLeft == 0 ? lastGapExtra : 0); }
};

void FrEdit::Draw()
{
    FrRenderer& renderer = GetRenderer();
    VDrawRect(renderer.GetView(), m_rect, 0, ScaleAlpha(m_look.backColour, GetAlpha()));
    VDrawRectOutline(renderer.GetView(), m_rect, 0, ScaleAlpha(m_look.borderColour, GetAlpha()));

    renderer.SetStyle(m_look.textStyle);
    if (IsEnabled())
        renderer.SetColors(m_look.textColour, m_look.shadowColour);
    else
        renderer.SetColors(ScaleAlpha(m_look.textColour, kDisabledTextAlpha), kDisabledShadowColour);

    const int firstLine = m_scrollBar->GetTopRow();
    const auto lineHeight = static_cast<float>(m_look.lineHeight);
    auto top = static_cast<float>(m_look.topMargin);
    // Only an unscrolled view is centred. Two lines of 16 in a height of 100 with a top margin of
    // 4 leave 64 spare, so the first line starts at 4 + 32 = 36.
    if (m_look.centreVertically && firstLine == 0) {
        const float spare = std::trunc(m_rect.height) - top - lineHeight * static_cast<float>(m_lines.size());
        top += std::trunc(std::max(spare, 0.0f) / 2.0f);
    }

    // The emoticon renderer keeps this rectangle until it is told otherwise, so it is taken back
    // after the loop.
    GetEmoticonRenderer().SetClipRect(&m_rect);
    // A line is drawn only if its last pixel row fits: at a height of 100, a line of 16 starting
    // at 84 ends on 99 and is the last one.
    for (int i = firstLine; i < GetLineCount() && top + lineHeight - 1.0f < m_rect.height; ++i, top += lineHeight) {
        const Pen pen = PlacePen(m_lines[i], m_rect.y + top);
        // The pen goes in by value, so its position here is still the start of the line for the
        // caret.
        DrawLine(m_lines[i].text, pen);
        if (i + 1 == m_caretLine && HasFocus() && m_caretPhase > 0.0f)
            DrawCaret(pen.position);
    }
    GetEmoticonRenderer().SetClipRect(nullptr);
}

std::string FrEdit::MaskText(std::string_view text)
{
    return std::string(text.size(), '*');
}

float FrEdit::Measure(std::string_view text) const
{
    // Has to measure the way DrawWord draws, mask and emoticons included, or the caret and the
    // alignment drift from the text.
    if (m_password)
        return GetRenderer().GetTextWidth(MaskText(text));
    return m_readOnly ? GetEmoticonRenderer().GetTextWidth(text) : GetRenderer().GetTextWidth(text);
}

FrEdit::Pen FrEdit::PlacePen(const FrEditLine& line, float y) const
{
    Pen pen{{m_rect.x + static_cast<float>(m_look.leftMargin), y}, GetRenderer().GetTextWidth(" ")};
    if (line.text.empty() || (m_look.align == FrAlign::Left && !line.justify))
        return pen;

    // Codes take up no room on the screen, so they must not count in the width.
    const std::string plain = StripColourCodes(line.text);
    const float barWidth = m_multiLine ? m_scrollBar->GetScreenRect().width : 0.0f;
    const int spare = static_cast<int>(GetWidthInsideMargins() - Measure(plain) - barWidth);
    switch (m_look.align) {
    case FrAlign::Centre: pen.position.x += static_cast<float>(spare / 2); break;
    case FrAlign::Right: pen.position.x += static_cast<float>(spare); break;
    case FrAlign::Left:
        pen.gapsLeft = static_cast<int>(std::count_if(plain.begin(), plain.end(), IsBlank));
        if (pen.gapsLeft > 0) {
            // Shares the spare width on top of the space's own. With 17 pixels for 5 gaps, each
            // gets 17 / 5 = 3 and the last one the remaining 2 as well. A line without blanks
            // skips this, which would divide by zero.
            pen.gapWidth += static_cast<float>(spare / pen.gapsLeft);
            pen.lastGapExtra = spare % pen.gapsLeft;
        }
        break;
    }
    return pen;
}

void FrEdit::DrawLine(std::string_view text, Pen pen) const
{
    while (!text.empty()) {
        const FrTextSegment segment = TakeSegment(text);
        // The mask is drawn as one word, so blanks in a password show as stars and not as gaps.
        if (m_password)
            DrawWord(MaskText(segment.text), pen);
        else
            DrawWords(segment.text, pen);
        ApplyColourCode(segment.code);
    }
}

void FrEdit::DrawWords(std::string_view text, Pen& pen) const
{
    // Every blank is a gap of its own, as PlacePen counted them. Two in a row give an empty word
    // between, which DrawWord skips.
    for (size_t blank; (blank = text.find_first_of(kBlanks)) != std::string_view::npos;) {
        DrawWord(text.substr(0, blank), pen);
        pen.SkipGap();
        text.remove_prefix(blank + 1);
    }
    DrawWord(text, pen);
}

void FrEdit::DrawWord(std::string_view word, Pen& pen) const
{
    if (word.starts_with(kHiddenWordMark))
        word.remove_prefix(1);
    if (word.empty())
        return;
    const float width = m_readOnly ? GetEmoticonRenderer().DrawInCurrentColors(pen.position, FrAlign::Left, word)
                                   : GetRenderer().DrawText(pen.position, FrAlign::Left, word);
    pen.position.x += std::trunc(width);
}

// What a code sets stays in force for the following lines too.
void FrEdit::ApplyColourCode(std::string_view code) const
{
    const FrColourCode parsed = ParseColourCode(code);
    // The shadow changes only along with the text colour; a code that names no shadow gets the
    // edit's own.
    if (parsed.textColour)
        GetRenderer().SetColors(*parsed.textColour, parsed.shadowColour.value_or(m_look.shadowColour));
    if (parsed.style)
        GetRenderer().SetStyle(*parsed.style);
}

void FrEdit::DrawCaret(Vec2 lineStart) const
{
    FrRenderer& renderer = GetRenderer();
    // The caret stands after the composition, and is measured from the buffer's parts because the
    // line itself does not record where it is.
    const float x = lineStart.x + Measure(m_parts.beforeCaret) + Measure(m_parts.composition);
    const float bottom = lineStart.y + static_cast<float>(renderer.GetFontHeight());
    VDrawLine(renderer.GetView(), {x, lineStart.y}, {x, bottom}, 0, kCaretColour);
}
