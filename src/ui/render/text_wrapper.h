// Breaks a text into lines that fit a width in pixels and draws them left-aligned, centred or right-aligned. The breaks
// are estimated with two widths only, that of a space and that of the letter "a" for every other byte; each finished
// line is then measured by the font itself, for the alignment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class VFontBase;

struct WrappedLine {
    std::string text;
    /// Pixels, as the font measures the line.
    float width = 0;
};

class CTextWrapper {
public:
    enum Alignment : int32_t { kLeft = 0, kCentred = 1, kRight = 2 };

    /// The font is borrowed and switched to pixel positions and sizes; the two estimating widths are measured now.
    explicit CTextWrapper(VFontBase& font);

    /// Wraps the text again if there are lines already. Call it before the first `SetText`.
    void SetWidth(float width);
    /// Keeps a copy of the text and wraps it.
    void SetText(std::string_view text);
    /// Draws the lines from (x, y) down, one line height apart, into the main view, then flushes the font there.
    void Draw(float x, float y, uint32_t flags, uint32_t colour);

    const std::vector<WrappedLine>& Lines() const { return m_lines; }
    /// The copy, with its newlines turned into spaces once the keep-newline flag has wrapped it.
    const std::string& Text() const { return m_text; }

    /// Plain settings, to be set before `SetText`.
    float lineHeight = 20.0f;
    Alignment alignment = kLeft;
    /// A newline still breaks the line but becomes a space that starts the next one, and later wraps no longer break
    /// there.
    bool keepNewline = false;

private:
    void Wrap();
    void CloseLine(size_t begin, size_t count);

    VFontBase& m_font;
    float m_wrapWidth = 0;
    float m_spaceWidth = 0;
    float m_letterWidth = 0;
    std::string m_text;
    std::vector<WrappedLine> m_lines;
};
