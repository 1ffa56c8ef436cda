// The mouse, from the window's events. The game keeps its own pointer, so only movement counts and never a position.
#pragma once

#include "device/input/button_set.h"
#include "device/input/window_input.h"
#include "engine/core/devices/plugin.h"

class WindowMouse final : public WindowInput<VMouse> {
public:
    explicit WindowMouse(Window& window);
    ~WindowMouse() override;

    void Update(uint32_t frameStampMs) override;
    VMouseMovement GetMovement() const override { return m_movement; }
    bool IsButtonDown(int button) const override { return m_buttons.IsDown(button); }
    uint32_t GetButtonTime(int button) const override { return m_buttons.PressTime(button); }
    void Acquire(bool on) override;

private:
    void OnWindowEvent(const WindowEvent& event) override;
    void OnInput(const WindowEvent& event);
    void UpdateHold();

    ButtonSet m_buttons{MouseButton::kCount};
    VMouseMovement m_movement;
    VMouseMovement m_arriving;
    bool m_acquired = true;
    bool m_inBackground = false; ///< A pointer that crosses the window on its way elsewhere is not the game's.
};
