/*
 * Splits a text into lines by adding up estimated byte widths, then measures each finished line
 * with the font. SetText and SetWidth both lead to Wrap, which rebuilds the lines through
 * CloseLine. Draw uses the stored widths to align the lines, so it measures nothing again.
 */
#include "ui/render/text_wrapper.h"

#include "app/app_state.h"
#include "engine/core/fonts/font_base.h"

namespace {

/// The font's flag word while a wrapper uses it: positions and sizes in the view's pixels, nothing anchored.
constexpr uint32_t kWrapperFontFlags = 1;
constexpr size_t kReservedLines = 8;

} // namespace

CTextWrapper::CTextWrapper(VFontBase& font) : m_font(font)
{
    m_font.SetFlags(kWrapperFontFlags);
    const VRenderView* view = GetAppState().mainView;
    m_spaceWidth = m_font.MeasureText(view, " ");
    m_letterWidth = m_font.MeasureText(view, "a");
    m_lines.reserve(kReservedLines);
}

void CTextWrapper::SetWidth(float width)
{
    m_wrapWidth = width;
    // Wrap leaves at least one line, even for an empty text, so an empty list means that no text
    // has been set yet.
    if (!m_lines.empty())
        Wrap();
}

void CTextWrapper::SetText(std::string_view text)
{
    m_text = text;
    Wrap();
}

void CTextWrapper::Wrap()
{
    m_lines.clear();
    float total = 0;
    size_t count = 0; // bytes in the open line, which ends just before the current byte
    for (size_t i = 0; i < m_text.size(); ++i) {
        const char byte = m_text[i];
        const float width = byte == ' ' ? m_spaceWidth : m_letterWidth;
        total += width;
        if (total >= m_wrapWidth) {
            // Reaching the width exactly already breaks. With a width of 30 and letters of 10,
            // "abcd" closes "ab" when the sum hits 30 at "c", which then opens the next line with
            // a sum of 10.
            CloseLine(i - count, count);
            // A space at the break is dropped; anything else starts the next line.
            count = byte == ' ' ? 0 : 1;
            total = byte == ' ' ? 0 : width;
        } else
            ++count;

        if (byte == '\n') {
            // The open line counts the newline itself by now, hence the minus one: for "ab\ncd", i
            // is 2 and count is 3, so the line begins at 0 and has 2 bytes.
            CloseLine(i - (count - 1), count - 1);
            if (keepNewline) {
                m_text[i] = ' ';
                count = 1;
                total = m_spaceWidth;
            } else {
                count = 0;
                total = 0;
            }
        }
    }
    CloseLine(m_text.size() - count, count);
}

void CTextWrapper::CloseLine(size_t begin, size_t count)
{
    WrappedLine line{m_text.substr(begin, count)};
    line.width = m_font.MeasureText(GetAppState().mainView, line.text);
    m_lines.push_back(std::move(line));
}

void CTextWrapper::Draw(float x, float y, uint32_t flags, uint32_t colour)
{
    VRenderView* view = GetAppState().mainView;
    if (!view)
        return;
    for (const WrappedLine& line : m_lines) {
        // In a width of 100, a line of 60 starts 20 in when centred and 40 in when right-aligned.
        // A line that measures wider than the wrap width gets a negative offset and starts left of
        // x.
        float offset = 0;
        if (alignment == kCentred)
            offset = (m_wrapWidth - line.width) * 0.5f;
        else if (alignment == kRight)
            offset = m_wrapWidth - line.width;
        m_font.DrawText(*view, x + offset, y, line.text, flags, colour);
        y += lineHeight;
    }
    m_font.Flush(*view);
}
