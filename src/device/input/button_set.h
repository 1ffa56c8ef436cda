// Keys or mouse buttons as the game sees them: sampled once an update, yet without losing a press that fell between
// two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// Codes that it does not have are ignored, and never down.
class ButtonSet {
public:
    explicit ButtonSet(int count) : m_buttons(count) {}

    void Press(int code, uint32_t nowMs);
    void Release(int code);
    /// For when the window loses the focus, and will not hear of the releases.
    void ReleaseAll();
    void Update();

    bool IsDown(int code) const { return Has(code) && m_buttons[code].down; }
    uint32_t PressTime(int code) const { return Has(code) ? m_buttons[code].pressMs : 0; }

private:
    struct Button {
        bool held = false; ///< Right now.
        bool down = false; ///< As of the last update.
        int unseenPresses = 0;
        uint32_t pressMs = 0;
    };

    bool Has(int code) const { return static_cast<size_t>(code) < m_buttons.size(); }

    std::vector<Button> m_buttons;
};
