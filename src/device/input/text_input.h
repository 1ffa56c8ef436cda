// Typed text, from the window's events: what the system's keyboard layout made of the keys, as far as Latin-1 has it,
// and the character that its input method is composing, also a Korean one. The mode tells which of the two the input
// method writes: Korean from its first Korean composition, English from the first Latin letter typed without one.
#pragma once

#include "device/input/window_input.h"
#include "engine/core/devices/plugin.h"

#include <deque>

class WindowTextInput final : public WindowInput<VTextInput> {
public:
    explicit WindowTextInput(Window& window) : WindowInput(window, InputName::kText) {}

    void Update(uint32_t) override {} // Codes wait until they are read, however many updates that takes.
    int ReadCode() override;
    int GetComposition() const override { return m_composition; }
    void CancelComposition() override { m_composition = 0; }
    bool Enable(bool on) override;
    bool IsEnglishMode() const override { return m_english; }
    void SetEnglishMode(bool english) override { m_english = english; }

private:
    void OnWindowEvent(const WindowEvent& event) override;
    void Queue(int code);

    std::deque<int> m_codes;
    int m_composition = 0;
    bool m_enabled = true;
    bool m_english = true;
};
