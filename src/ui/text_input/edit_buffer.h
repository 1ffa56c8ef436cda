// The one line of text that the keyboard types into. The UI manager loads the focused window's text into it and the
// focused edit mirrors it every frame, so keys reach one field at a time. The chat line derives from it.
#pragma once

#include "base/process_wide.h"

#include <string>
#include <string_view>

class VGlyphFont;

/// The arrow key that the last update read, for controls that move a selection with it.
enum class FrArrowKey { None, Left, Right, Up, Down };

/// What the focused field allows.
struct FrInputLimits {
    bool cursorKeys = true; ///< left and right move the cursor
    int bytes = 0;
    float width = 1000.0f; ///< pixels
};

/// The typed text, split at the cursor.
struct FrTextParts {
    std::string beforeCaret;
    std::string composition; ///< the character that the input method is still composing
    std::string afterCaret;

    std::string Joined() const { return beforeCaret + composition + afterCaret; }
};

class FrEditBuffer : public ProcessWide<FrEditBuffer> {
public:
    /// Becomes the process-wide buffer. Needs the resource manager, for its font.
    FrEditBuffer();
    virtual ~FrEditBuffer();

    /// Starts or stops taking input. While it is on, the input map ignores the game's actions.
    void SetActive(bool on, bool resetOnOff);
    bool IsActive() const { return m_active; }

    /// Empties the text and cancels a pending composition.
    void Reset();

    /// Takes one key and the composition from the text-input device. Does nothing while inactive.
    virtual void Update();
    /// Takes every key that waits in the device: keys typed faster than the updates take them, as while a form
    /// zooms open, belong to the line before the Enter that ends it.
    void TakeWaitingKeys();

    /// Replaces the text, raising the byte limit if it must. The cursor goes to the end unless it is kept.
    void SetText(std::string_view text, bool keepCursor = false);
    FrTextParts GetText() const;
    bool IsEmpty() const { return m_text.empty(); }

    void SetLimits(const FrInputLimits& limits) { m_limits = limits; }
    const FrInputLimits& GetLimits() const { return m_limits; }

    FrArrowKey GetArrowKey() const { return m_arrowKey; }

    /// The text as it is when it fits into `width` pixels, else its start followed by an ellipsis.
    std::string FitText(std::string_view text, float width) const;

    /// Null when the font is missing.
    VGlyphFont* GetFont() const { return m_font; }

    /// Called by the UI manager every frame; the chat line sends its macros from here.
    virtual void RunMacroKeys() {}

protected:
    /// An arrow key came while the text is empty; the chat line of a round closes on it.
    virtual void OnArrowKeyWhileEmpty() {}
    /// A key or a composition arrived; whoever draws a caret shows it now.
    virtual void OnTyped() {}

private:
    /// False when no key was waiting.
    bool ProcessKeys();
    void ProcessComposition();
    void PressArrow(FrArrowKey key);
    void Insert(char character);
    bool HasRoomFor(int bytes) const;
    float Measure(std::string_view text) const;

    VGlyphFont* m_font = nullptr;
    FrInputLimits m_limits;
    std::string m_text;
    std::string m_composition;
    size_t m_cursor = 0;
    FrArrowKey m_arrowKey = FrArrowKey::None;
    bool m_active = false;
};

/// The process-wide buffer, or null while there is none.
inline FrEditBuffer* GetEditBuffer()
{
    return FrEditBuffer::Find();
}

/// The input language that the chat lines show: English unless the text input is in its other mode.
bool IsEnglishInput();
