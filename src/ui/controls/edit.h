// The text control: one-line input fields and views of many lines. It does not read the keyboard itself; while it has
// the focus it mirrors the edit buffer into its caret line. Lines count from 1 and may hold colour codes.
#pragma once

#include "ui/render/text_style.h"
#include "ui/text_input/edit_buffer.h"
#include "ui/wnd.h"

#include <deque>

class FrScrollBar;

struct FrEditLine {
    std::string text;
    bool justify = false; ///< stretched to the full width, if the edit aligns left
    uint32_t stamp = 0;   ///< the clock's milliseconds when it was appended
};

struct FrEditLook {
    int lineHeight = 16;
    int leftMargin = 0;
    int topMargin = 0;
    bool symmetric = true; ///< the left margin is kept on the right too
    FrAlign align = FrAlign::Left;
    bool centreVertically = false;
    FrTextStyle textStyle = FrTextStyle::Plain;
    uint32_t textColour = 0xFF808080;
    uint32_t shadowColour = 0xFFC0C0C0;
    uint32_t backColour = 0;
    uint32_t borderColour = 0;
};

class FrEdit : public FrWnd {
    DECLARE_CLASS(FrEdit, FrWnd);

public:
    void CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent);

    // A colour of 0 is the edit's own. Each line is cut to the character limit.

    /// False when a one-line edit already has its line.
    bool AppendText(std::string_view text, uint32_t colour = 0, bool justify = false);
    /// Adds empty lines up to this one. False when the edit cannot have it.
    bool SetLineText(int line, std::string_view text, uint32_t colour = 0, bool justify = false, uint32_t stamp = 0);
    /// Appends a text, wrapped at words to the edit's width. `justify` spares the last line of each paragraph.
    void InsertText(std::string_view text, bool justify = false);
    /// Empty when there is no such line.
    std::string GetLineText(int line = 1) const;
    uint32_t GetLineStamp(int line) const;
    bool IsLineJustified(int line) const;
    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    void Clear();
    /// Clear for a secret: overwrites every copy that the edit holds, and the edit buffer's if it has the focus.
    void Wipe();
    void RemoveFirstLine();
    void RemoveLastLine();

    /// In bytes, for the lines that are set from now on. With `clamp` the limit can only fall.
    void SetCharLimit(int limit, bool clamp = false);
    const FrInputLimits& GetLimits() const { return m_limits; }
    void SetFocusable(bool focusable) { SetStyle(FrStyle::kFocusable, focusable); }
    /// What the edit buffer held when this edit last had the focus.
    const FrTextParts& GetParts() const { return m_parts; }
    const FrEditLook& GetLook() const { return m_look; }
    void SetTextColour(uint32_t colour) { m_look.textColour = colour; }
    FrScrollBar& GetScrollBar() const { return *m_scrollBar; }

    void Draw() override;
    void Update(float dt) override;
    void Refresh() override;
    FrMouseResult OnLButtonDown(Vec2) override { return TakeOrPassMouse(); }
    FrMouseResult OnLButtonUp(Vec2) override { return TakeOrPassMouse(); }
    void OnKey(FrEditBuffer& textInput) override;
    /// Takes what was typed since it last did, if it has the focus: for a key that its form answers before the fields
    /// have their turn, such as Enter right after the last letter.
    void TakeTypedText();
    void OnSetFocus(const FrInputState& input) override;
    std::optional<std::string> HitTestLine(const Vec2* point) override;

protected:
    void SetMultiLine(bool multiLine) { m_multiLine = multiLine; }
    std::string_view CutToLimit(std::string_view text) const;

private:
    /// Puts the edit buffer's text on the caret's line, and returns it.
    std::string MirrorTyped(FrEditBuffer& textInput);
    struct Pen;

    FrMouseResult TakeOrPassMouse() const;
    int GetPageSize() const;
    float GetWidthInsideMargins() const;
    const FrEditLine* FindLine(int line) const;
    void AddLinesUpTo(int line);
    std::string Stored(std::string_view text, uint32_t colour) const;
    void KeepPasswordPlain(FrEditBuffer& textInput);

    // In edit_drawing.cpp
    static std::string MaskText(std::string_view text);
    float Measure(std::string_view text) const;
    Pen PlacePen(const FrEditLine& line, float y) const;
    void DrawLine(std::string_view text, Pen pen) const;
    void DrawWords(std::string_view text, Pen& pen) const;
    void DrawWord(std::string_view word, Pen& pen) const;
    void ApplyColourCode(std::string_view code) const;
    void DrawCaret(Vec2 lineStart) const;

    FrEditLook m_look;
    FrInputLimits m_limits{.bytes = 255};
    bool m_multiLine = true;
    bool m_password = false;
    bool m_readOnly = false; ///< also shows emoticons

    std::deque<FrEditLine> m_lines;
    FrScrollBar* m_scrollBar = nullptr;

    FrTextParts m_parts;
    std::optional<std::string> m_lastMirrored;
    int m_caretLine = 1;
    float m_caretPhase = 0.0f; ///< the caret shows while this is positive
    float m_caretDirection = 1.0f;
};
