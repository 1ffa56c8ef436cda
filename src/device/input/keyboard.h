// The keyboard, from the window's key events.
#pragma once

#include "device/input/button_set.h"
#include "device/input/window_input.h"
#include "engine/core/devices/plugin.h"

class WindowKeyboard final : public WindowInput<VKeyboard> {
public:
    explicit WindowKeyboard(Window& window) : WindowInput(window, InputName::kKeyboardKind) {}

    // Key states change only here, so IsKeyDown gives the same answer until the next update,
    // whatever events arrive.
    void Update(uint32_t) override { m_keys.Update(); }
    bool IsKeyDown(int key) const override { return m_keys.IsDown(key); }
    uint32_t GetKeyTime(int key) const override { return m_keys.PressTime(key); }

private:
    void OnWindowEvent(const WindowEvent& event) override;

    // Sized by the key count; the set itself ignores codes beyond it.
    ButtonSet m_keys{Key::kCount};
};
