#include "device/input/text_input.h"

namespace {

/// More than any text field holds. Beyond it nobody is reading.
constexpr size_t kLongestQueue = 256;

bool IsLatin1Character(int code)
{
    return (code >= ' ' && code <= '~') || (code >= 0xA0 && code <= 0xFF);
}

/// A composed character of the Korean code page: two bytes, the first in the low byte.
bool IsTwoByteCharacter(int code)
{
    return code > 0xFF && code <= 0xFFFF;
}

bool IsLatinLetter(int code)
{
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

bool IsEditingKey(int key)
{
    using namespace Key;
    return (key >= kDelete && key <= kTab) || key == kHome || key == kEnd || key == kEnter || key == kEscape;
}

} // namespace

int WindowTextInput::ReadCode()
{
    if (m_codes.empty())
        return 0;
    const int code = m_codes.front();
    m_codes.pop_front();
    return code;
}

bool WindowTextInput::Enable(bool on)
{
    m_codes.clear();
    m_composition = 0;
    return std::exchange(m_enabled, on);
}

void WindowTextInput::OnWindowEvent(const WindowEvent& event)
{
    using enum WindowEvent::Type;
    switch (event.type) {
    case KeyDown:
        if (IsEditingKey(event.code))
            Queue(event.code);
        break;
    case Character:
        m_composition = 0;
        if (IsLatinLetter(event.code))
            m_english = true; // A letter that nobody composed: the system's input method writes Latin.
        if (IsLatin1Character(event.code))
            Queue(event.code);
        break;
    case Composition:
        if (IsTwoByteCharacter(event.code))
            m_english = false;
        m_composition = m_enabled && (IsLatin1Character(event.code) || IsTwoByteCharacter(event.code)) ? event.code : 0;
        return;
    default: return;
    }
    NoteActivity(); // Also while it is off: the lobby learns from this device whether the player is at the keyboard.
}

void WindowTextInput::Queue(int code)
{
    if (m_enabled && m_codes.size() < kLongestQueue)
        m_codes.push_back(code);
}
