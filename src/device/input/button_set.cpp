#include "device/input/button_set.h"

#include <algorithm>

namespace {
/// A double click survives a slow frame; a hammering during a long stall is not played back.
constexpr int kMostUnseenPresses = 2;
} // namespace

void ButtonSet::Press(int code, uint32_t nowMs)
{
    if (!Has(code) || m_buttons[code].held)
        return;
    Button& button = m_buttons[code];
    button.held = true;
    button.unseenPresses = std::min(button.unseenPresses + 1, kMostUnseenPresses);
    button.pressMs = nowMs;
}

void ButtonSet::Release(int code)
{
    if (Has(code))
        m_buttons[code].held = false;
}

void ButtonSet::ReleaseAll()
{
    for (Button& button : m_buttons)
        button.held = false;
}

void ButtonSet::Update()
{
    for (Button& button : m_buttons) {
        if (button.unseenPresses == 0) {
            button.down = button.held;
        } else if (button.down) {
            button.down = false; // The release between two presses gets its own update.
        } else {
            button.down = true;
            --button.unseenPresses;
        }
    }
}
