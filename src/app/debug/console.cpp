/*
 * Draws the message console as layers over the top of the screen: panel, log lines, input line,
 * then scroll bar. The log's drawing hands its final y to the input line, so the two always join.
 * Every layer scales its alpha by the shown fraction, which lets the whole panel fade as one.
 * ResetInput must have fetched a font before Render draws anything.
 */
#include "app/debug/console.h"

#include "app/app_state.h"
#include "base/color.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/fonts/font_base.h"
#include "engine/core/render/render_view.h"

#include <algorithm>

namespace {

constexpr size_t kMaxDebugText = 2047;

constexpr size_t kVisibleLines = 14;
constexpr float kLineHeight = 15;
constexpr float kMargin = 5;
// Room for the log lines plus the input line below them: (14 + 1) * 15 = 225.
constexpr float kTrackHeight = 225;
constexpr float kPanelHeight = kTrackHeight + 2 * kMargin;
constexpr float kPanelOpacity = 128;
constexpr float kFullOpacity = 255;

/// From the end of the input line.
constexpr Rect kCaret{0, 10, 7, 2};
/// From the screen's top right corner.
constexpr Rect kTrack{-12, kMargin, 10, kTrackHeight};
constexpr float kThumbInset = 2;
constexpr uint32_t kTrackColour = 0x404040;
constexpr uint32_t kThumbColour = 0x707070;

// The fraction scales the layer's own opacity: a half-shown panel gets alpha 0.5 * 128 = 64.
uint32_t Faded(uint32_t colour, float fraction, float opacity = kFullOpacity)
{
    return WithAlpha(colour, static_cast<uint32_t>(fraction * opacity));
}

} // namespace

void CConsole::ResetInput()
{
    m_inputLine.clear();
    m_scrollOffset = 0;
    m_shownFraction = 0;
    m_font = GetAppHost().GetConsoleFont();
}

void CConsole::Render() const
{
    if (m_shownFraction <= kTolerance || !m_font)
        return;
    VRenderView& view = *GetAppState().mainView;
    VDrawRect(view, {0, 0, view.Width(), kPanelHeight}, Prim::kOverlay, Faded(kBlack, m_shownFraction, kPanelOpacity));
    RenderInputLine(view, RenderLog(view));
    m_font->Flush(view);
    RenderScrollBar(view);
}

// The scroll offset counts from the oldest line and must not exceed the log's size, because the
// subtraction below is unsigned.
float CConsole::RenderLog(VRenderView& view) const
{
    // A short log sits at the bottom of the panel.
    const size_t count = std::min(m_log.size() - m_scrollOffset, kVisibleLines);
    // With 3 lines, y starts at 5 + 15 * 11 = 170 and ends at 215, the same end as for a full
    // panel.
    float y = kMargin + kLineHeight * static_cast<float>(kVisibleLines - count);
    for (const std::string& line : std::span(m_log).subspan(m_scrollOffset, count)) {
        // The black copy, one pixel down and right, goes first so that it lies under the white
        // text as a shadow.
        m_font->DrawText(view, kMargin + 1, y + 1, line, 0, Faded(kBlack, m_shownFraction));
        m_font->DrawText(view, kMargin, y, line, 0, Faded(kWhite, m_shownFraction));
        y += kLineHeight;
    }
    return y;
}

void CConsole::RenderInputLine(VRenderView& view, float y) const
{
    const uint32_t white = Faded(kWhite, m_shownFraction);
    const float width = m_font->DrawText(view, kMargin, y, ">" + m_inputLine, 0, white);
    VDrawRect(view, kCaret.Moved({kMargin + width, y}), Prim::kOverlay, white);
}

void CConsole::RenderScrollBar(VRenderView& view) const
{
    const Rect track = kTrack.Moved({view.Width(), 0});
    VDrawRect(view, track, Prim::kOverlay, Faded(kTrackColour, m_shownFraction));
    if (m_log.size() <= kVisibleLines)
        return;

    // With 45 lines each takes 225 / 45 = 5 pixels, so the thumb is 70 high and offset 10 moves it
    // down by 50.
    const float perLine = track.height / static_cast<float>(m_log.size());
    const Rect thumb{track.x + kThumbInset, track.y + perLine * static_cast<float>(m_scrollOffset),
                     track.width - 2 * kThumbInset, perLine * kVisibleLines};
    VDrawRect(view, thumb, Prim::kOverlay, Faded(kThumbColour, m_shownFraction));
}

void DrawDebugText(VRenderView& view, float x, float y, std::string_view text)
{
    if (VFontBase* font = GetAppState().debugFont)
        font->DrawText(view, x, y, text.substr(0, kMaxDebugText));
}
