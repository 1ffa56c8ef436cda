// What the three input devices share: they listen to the window, and know when the player last did something.
#pragma once

#include "platform/clock.h"
#include "platform/window.h"

#include <utility>

template <class Interface>
class WindowInput : public Interface, protected IWindowListener {
public:
    WindowInput(Window& window, std::string_view name) : m_window(window), m_name(name) { window.AddListener(*this); }
    ~WindowInput() override { m_window.RemoveListener(*this); }

    std::string_view GetName() const override { return m_name; }
    bool TakeActivity() override { return std::exchange(m_active, false); }
    uint32_t GetLastInputTime() const override { return m_lastInputMs; }
    void RestartIdleTime() override { m_lastInputMs = Clock::NowMs(); }

protected:
    Window& GetWindow() const { return m_window; }

    void NoteActivity()
    {
        m_active = true;
        RestartIdleTime();
    }

private:
    Window& m_window;
    std::string_view m_name;
    bool m_active = false;
    uint32_t m_lastInputMs = Clock::NowMs();
};
