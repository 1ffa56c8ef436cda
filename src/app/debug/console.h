// The message console, a log of text lines on a panel over the top of the screen, and plain debug text.
#pragma once

#include "base/format.h"
#include "base/process_wide.h"

#include <string>
#include <string_view>
#include <vector>

class VFontBase;
class VRenderView;

class CConsole : public ProcessWide<CConsole> {
public:
    /// Hides the panel, empties the input line and takes the host's font.
    void ResetInput();
    void Print(std::string_view text) { m_log.emplace_back(text); }
    const std::vector<std::string>& GetLog() const { return m_log; }

    /// From 0, hidden, to 1, opaque.
    void SetShownFraction(float fraction) { m_shownFraction = fraction; }
    void Render() const;

private:
    /// Returns the y below the last line.
    float RenderLog(VRenderView& view) const;
    void RenderInputLine(VRenderView& view, float y) const;
    void RenderScrollBar(VRenderView& view) const;

    std::vector<std::string> m_log;
    std::string m_inputLine;
    size_t m_scrollOffset = 0;
    float m_shownFraction = 0;
    VFontBase* m_font = nullptr;
};

/// Draws a line of white text in the debug font. An overlong one is cut.
void DrawDebugText(VRenderView& view, float x, float y, std::string_view text);

template <typename... Args>
void ConsolePrintf(VRenderView& view, float x, float y, std::string_view format, const Args&... args)
{
    DrawDebugText(view, x, y, FormatList(format, {FormatArg(args)...}));
}
