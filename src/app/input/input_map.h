// Turns the keyboard and the mouse into named actions ("ENTER", "PAGE_UP"), three buttons and a cursor position.
// Game code asks for actions and never for key codes; key_bindings.cpp lists them.
#pragma once

#include "base/math/vec3.h"
#include "base/name_map.h"
#include "base/process_wide.h"
#include "engine/core/draw2d/rect.h"
#include "platform/keys.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

/// Bit 0 says that the button is down now, bit 1 that it was down a frame ago.
enum ButtonState : int { kButtonUp, kButtonPressed, kButtonReleased, kButtonHeld };

/// The answer of `IsPressed`. As a condition it holds for any press; compare with `kFreshPress` to skip a press that a
/// dialog has already handled.
enum PressState : int { kNotPressed = 0, kFreshPress = 1, kConsumedPress = 3 };

enum ActionFlags : uint32_t {
    kActionWorksInChat = 1,
    kActionLocked = 2,   ///< Held back for a while, as the tutorial does.
    kActionDisabled = 4, ///< A developer's key.
};

enum class ActionKind {
    Key,
    TimedKey, ///< Has one key, and also records when it was struck.
};

class CInputMap : public ProcessWide<CInputMap> {
public:
    CInputMap();

    /// Samples the devices. Called once per update, before anything asks.
    void Update();
    void Reset();

    /// Binding a known action again gives it one more key.
    void AddBinding(std::string_view name, int keyCode, uint32_t flags = 0, ActionKind kind = ActionKind::Key);

    // Actions. An unknown name reads as idle. Under the chat rule, so does an action that does not work in chat while
    // the chat line is open.
    bool IsDown(std::string_view name, bool chatRule = true) const;
    PressState IsPressed(std::string_view name, bool chatRule = true) const;
    bool IsReleased(std::string_view name) const;
    /// When a timed key was struck, in the clock's milliseconds.
    uint32_t GetValue(std::string_view name) const;
    /// Marks this frame's press as handled.
    void ConsumePress(std::string_view name);
    /// Whether a key that steers the shot is down.
    bool AnyCommandKey() const;
    bool IsKeyDown(int keyCode) const;

    /// An empty name enables every action.
    void EnableAction(std::string_view name = {});
    void DisableAction(std::string_view name);
    void LockAction(std::string_view name);
    void UnlockAction(std::string_view name);
    void LockAll();
    void UnlockAll();
    /// The next update reads the action as down, even if it is locked or disabled.
    void ForceAction(std::string_view name);

    // The mouse, by MouseButton code. Left and right change places while the buttons are swapped.
    ButtonState GetMouseButton(int button) const;
    bool IsDoubleClick(int button) const;
    /// Where the cursor was when the button last went down, or up.
    const Vec2& GetPressPosition(int button) const;
    const Vec2& GetReleasePosition(int button) const;
    /// The device's own time of the button's last event.
    uint32_t GetMouseValue(int button) const;
    /// This frame's movement in pixels; z is the wheel.
    const Vec3& GetMouseDelta() const { return m_mouseDelta; }
    const Vec2& GetCursorPosition() const { return m_cursor; }
    /// The cursor stays `kCursorMargin` inside the screen.
    void SetCursor(float x, float y);
    static constexpr float kCursorMargin = 2.0f;
    /// Where the cursor starts: a little right of the screen's centre.
    static Vec2 GetCursorHome();

    void LockMouse() { m_mouseLocked = true; }
    /// A locked button reads as up, unless the program forces it.
    void SetButtonLocked(int button, bool locked) { m_buttons.at(PhysicalButton(button)).locked = locked; }
    void UnlockMouse() { m_mouseLocked = false; }
    void ForceMouseButton(int button);

    void SetSwapButtons(bool swap) { m_swapButtons = swap; }
    void SetSensitivity(float sensitivity) { m_sensitivity = sensitivity; }
    float GetSensitivity() const { return m_sensitivity; }
    /// On while the chat line, or any other text field, has the keyboard.
    void SetChatMode(bool chatting) { m_chatMode = chatting; }
    bool IsChatMode() const { return m_chatMode; }
    /// While the map is off everything reads as idle; only the pointer still follows the mouse, so that what covers the
    /// game can be pointed at.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

private:
    struct Action {
        std::vector<int> keyCodes;
        ActionKind kind = ActionKind::Key;
        uint32_t flags = 0;
        bool down = false;
        bool wasDown = false;
        bool consumed = false;
        bool forced = false;
        uint32_t value = 0;
    };

    struct Button {
        ButtonState state = kButtonUp;
        Vec2 pressPosition{};
        Vec2 releasePosition{};
        uint32_t pressIntervalMs = 0;
        uint32_t lastPressMs = 0;
        bool forced = false;
        bool locked = false;
    };

    Action* FindAction(std::string_view name) { return FindValue(m_actions, name); }
    /// The action, unless it is unknown or silenced by the chat rule.
    const Action* FindHeard(std::string_view name, bool chatRule) const;
    void SetFlag(std::string_view name, ActionFlags flag, bool set);
    void SetFlagOfAll(ActionFlags flag, bool set);
    size_t PhysicalButton(int button) const;

    static void UpdateAction(Action& action);
    void UpdateMovement();
    void UpdateButtons();

    NameMap<Action> m_actions;
    std::array<Button, MouseButton::kCount> m_buttons;
    Vec3 m_mouseDelta{};
    Vec2 m_cursor{};
    float m_sensitivity = 1.0f;
    bool m_mouseLocked = false;
    bool m_chatMode = false;
    bool m_enabled = true;
    bool m_swapButtons = false;
};
