/*
 * Passes key presses and releases to the button set, and releases every key when the window loses
 * the focus.
 */
#include "device/input/keyboard.h"

void WindowKeyboard::OnWindowEvent(const WindowEvent& event)
{
    using enum WindowEvent::Type;
    switch (event.type) {
    case KeyDown:
        m_keys.Press(event.code, Clock::NowMs());
        NoteActivity();
        break;
    case KeyUp: m_keys.Release(event.code); break;
    case FocusLost: m_keys.ReleaseAll(); break;
    default: break;
    }
}
