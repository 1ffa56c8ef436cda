/*
 * Gathers movement and button events between updates and publishes them once per update. Input
 * counts only while the mouse is acquired and the window is not in the background.
 */
#include "device/input/mouse.h"

using enum WindowEvent::Type;

WindowMouse::WindowMouse(Window& window) : WindowInput(window, InputName::kMouseKind)
{
    UpdateHold();
}

WindowMouse::~WindowMouse()
{
    // Lets go of the pointer, which the window might otherwise keep holding.
    GetWindow().HoldMouse(false);
}

void WindowMouse::Update(uint32_t)
{
    // Publishes the gathered movement and starts again from zero, so none is counted twice.
    m_movement = std::exchange(m_arriving, {});
    m_buttons.Update();
}

void WindowMouse::Acquire(bool on)
{
    m_acquired = on;
    UpdateHold();
}

void WindowMouse::UpdateHold()
{
    const bool hold = m_acquired && GetWindow().HasFocus();
    GetWindow().HoldMouse(hold);
    // Later releases may be ignored, so buttons must not stay held.
    if (!hold)
        m_buttons.ReleaseAll();
}

void WindowMouse::OnWindowEvent(const WindowEvent& event)
{
    if (event.type == FocusGained || event.type == FocusLost) {
        m_inBackground = event.type == FocusLost;
        UpdateHold();
    } else if (m_acquired && !m_inBackground) {
        OnInput(event);
    }
}

void WindowMouse::OnInput(const WindowEvent& event)
{
    switch (event.type) {
    case MouseMove:
        m_arriving.x += event.x;
        m_arriving.y += event.y;
        break;
    case Wheel: m_arriving.wheel += event.y * VMouseMovement::kWheelNotch; break;
    case ButtonDown: m_buttons.Press(event.code, Clock::NowMs()); break;
    case ButtonUp: m_buttons.Release(event.code); break;
    default: return;
    }
    NoteActivity();
}
