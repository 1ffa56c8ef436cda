/*
 * Samples the keyboard and mouse once per update into stored states, which the queries then read,
 * so every question within a frame gets the same answer. Each action keeps its present and
 * previous state, and presses and releases are found by comparing the two. Locks, the chat rule
 * and the enabled switch filter what is sampled or what is answered. Forced input waits in a flag
 * until the next update, which uses it up.
 */
#include "app/input/input_map.h"

#include "app/app_state.h"
#include "base/bits.h"
#include "base/encoding.h"
#include "engine/core/devices/input_devices.h"
#include "platform/clock.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t kDoubleClickMs = 300;
constexpr float kHomeShareOfWidth = 0.625f;

// Pressed and released each last a single update: down, down, up, up reads as pressed, held,
// released, up.
ButtonState NextButtonState(ButtonState before, bool down)
{
    const bool wasDown = before == kButtonPressed || before == kButtonHeld;
    if (down)
        return wasDown ? kButtonHeld : kButtonPressed;
    return wasDown ? kButtonReleased : kButtonUp;
}

} // namespace

CInputMap::CInputMap()
{
    Reset();
}

void CInputMap::Reset()
{
    // Key bindings, lock and disable flags and recorded times survive a reset; only the momentary
    // state goes.
    for (auto& [name, action] : m_actions)
        action.down = action.wasDown = action.consumed = action.forced = false;
    // This also drops button locks, pending forced clicks and stored positions. Intervals are
    // counted from now, so the first press has a defined one.
    m_buttons.fill({.lastPressMs = Clock::NowMs()});
    m_mouseDelta = {};
    m_cursor = GetCursorHome();
    m_mouseLocked = false;
    m_chatMode = false;
    m_enabled = true;
}

// For a known name the flags and kind passed here are ignored. A timed key keeps its first key
// code, the one whose time UpdateAction reads.
void CInputMap::AddBinding(std::string_view name, int keyCode, uint32_t flags, ActionKind kind)
{
    Action* known = FindAction(name);
    if (!known)
        m_actions.emplace(name, Action{.keyCodes = {keyCode}, .kind = kind, .flags = flags});
    else if (known->kind != ActionKind::TimedKey)
        known->keyCodes.push_back(keyCode);
}

// Sampling

void CInputMap::Update()
{
    // Action and button states freeze while the map is off. A key held throughout therefore
    // continues as held when the map comes back, not as a new press.
    if (!m_enabled) {
        UpdateMovement();
        // Cleared only after UpdateMovement has used it to move the cursor.
        m_mouseDelta = {};
        return;
    }
    for (auto& [name, action] : m_actions)
        UpdateAction(action);
    // The cursor moves before the buttons are sampled, so press and release positions are those of
    // this frame.
    UpdateMovement();
    UpdateButtons();
}

void CInputMap::UpdateAction(Action& action)
{
    action.wasDown = action.down;
    action.consumed = false;
    // Taking the forced flag also clears it, so a forced action is down for one update unless a
    // key holds it.
    action.down = std::exchange(action.forced, false);

    const VKeyboard* keyboard = InputDevices().keyboard;
    // A forced action leaves here too, which keeps the time that ForceAction stored. For a locked
    // or disabled one, `down` is already false, so a key held when the lock came reads as released
    // once.
    if (action.down || !keyboard || (action.flags & (kActionLocked | kActionDisabled)))
        return;
    action.down = std::ranges::any_of(action.keyCodes, [&](int key) { return keyboard->IsKeyDown(key); });
    if (action.down && action.kind == ActionKind::TimedKey)
        action.value = keyboard->GetKeyTime(action.keyCodes.front());
}

void CInputMap::UpdateMovement()
{
    const VMouse* mouse = InputDevices().mouse;
    const VMouseMovement moved = mouse && !m_mouseLocked ? mouse->GetMovement() : VMouseMovement{};
    m_mouseDelta = {moved.x * m_sensitivity, moved.y * m_sensitivity, static_cast<float>(moved.wheel)};
    // Runs even without movement, which pulls the cursor back inside after the screen has shrunk.
    SetCursor(m_cursor.x + m_mouseDelta.x, m_cursor.y + m_mouseDelta.y);
}

void CInputMap::UpdateButtons()
{
    const VMouse* mouse = m_mouseLocked ? nullptr : InputDevices().mouse;
    const uint32_t now = Clock::NowMs();
    for (int i = 0; i < MouseButton::kCount; ++i) {
        Button& button = m_buttons[i];
        // The forced flag is tested first, so it is used up on each update and gets past both the
        // button's lock and the mouse lock.
        const bool down = std::exchange(button.forced, false) || (mouse && !button.locked && mouse->IsButtonDown(i));
        button.state = NextButtonState(button.state, down);

        if (button.state == kButtonPressed) {
            button.pressPosition = m_cursor;
            // Presses at 1000 and 1200 ms give an interval of 200. The unsigned difference stays
            // right when the clock wraps round to 0.
            button.pressIntervalMs = now - std::exchange(button.lastPressMs, now);
        } else if (button.state == kButtonReleased) {
            button.releasePosition = m_cursor;
        }
    }
}

// Actions

const CInputMap::Action* CInputMap::FindHeard(std::string_view name, bool chatRule) const
{
    const Action* action = FindValue(m_actions, name);
    const bool silenced = action && chatRule && m_chatMode && !(action->flags & kActionWorksInChat);
    return silenced ? nullptr : action;
}

bool CInputMap::IsDown(std::string_view name, bool chatRule) const
{
    const Action* action = FindHeard(name, chatRule);
    return m_enabled && action && action->down;
}

// A press lasts one update, since the next one copies `down` into `wasDown`. Consuming it changes
// the answer to kConsumedPress, not to kNotPressed.
PressState CInputMap::IsPressed(std::string_view name, bool chatRule) const
{
    const Action* action = FindHeard(name, chatRule);
    if (!m_enabled || !action || !action->down || action->wasDown)
        return kNotPressed;
    return action->consumed ? kConsumedPress : kFreshPress;
}

bool CInputMap::IsReleased(std::string_view name) const
{
    const Action* action = FindHeard(name, true);
    return m_enabled && action && action->wasDown && !action->down;
}

uint32_t CInputMap::GetValue(std::string_view name) const
{
    const Action* action = FindHeard(name, true);
    return action ? action->value : 0;
}

void CInputMap::ConsumePress(std::string_view name)
{
    if (Action* action = FindAction(name))
        action->consumed = true;
}

bool CInputMap::AnyCommandKey() const
{
    static const std::string_view kCommands[] = {
        "상"_ko, "하"_ko, "좌"_ko, "우"_ko, "HOME", "END", "ITEMSLOT", "NUM_1", "PAD_1",
    };
    return std::ranges::any_of(kCommands, [this](std::string_view name) { return IsDown(name); });
}

// Asks the keyboard directly by key code, so locks, forced actions and the chat rule have no
// effect here.
bool CInputMap::IsKeyDown(int keyCode) const
{
    const VKeyboard* keyboard = InputDevices().keyboard;
    return m_enabled && keyboard && keyboard->IsKeyDown(keyCode);
}

void CInputMap::SetFlag(std::string_view name, ActionFlags flag, bool set)
{
    if (Action* action = FindAction(name))
        SetFlagBits(action->flags, flag, set);
}

void CInputMap::SetFlagOfAll(ActionFlags flag, bool set)
{
    for (auto& [name, action] : m_actions)
        SetFlagBits(action.flags, flag, set);
}

void CInputMap::EnableAction(std::string_view name)
{
    if (name.empty())
        SetFlagOfAll(kActionDisabled, false);
    else
        SetFlag(name, kActionDisabled, false);
}

void CInputMap::DisableAction(std::string_view name)
{
    SetFlag(name, kActionDisabled, true);
}

void CInputMap::LockAction(std::string_view name)
{
    SetFlag(name, kActionLocked, true);
}

void CInputMap::UnlockAction(std::string_view name)
{
    SetFlag(name, kActionLocked, false);
}

void CInputMap::LockAll()
{
    SetFlagOfAll(kActionLocked, true);
}

void CInputMap::UnlockAll()
{
    SetFlagOfAll(kActionLocked, false);
}

void CInputMap::ForceAction(std::string_view name)
{
    Action* action = FindAction(name);
    if (!action)
        return;
    action->forced = true;
    // UpdateAction skips the keyboard's time for a forced action, so the time has to be set here.
    if (action->kind == ActionKind::TimedKey)
        action->value = Clock::NowMs();
}

// The mouse

size_t CInputMap::PhysicalButton(int button) const
{
    // The swap is its own inverse and leaves other buttons alone. Callers index with `at`, so a
    // code out of range throws.
    if (m_swapButtons && button == MouseButton::kLeft)
        return MouseButton::kRight;
    if (m_swapButtons && button == MouseButton::kRight)
        return MouseButton::kLeft;
    return button;
}

ButtonState CInputMap::GetMouseButton(int button) const
{
    return m_enabled ? m_buttons.at(PhysicalButton(button)).state : kButtonUp;
}

// True only in the update of the second press. A third press within 300 ms of the second counts
// again.
bool CInputMap::IsDoubleClick(int button) const
{
    return GetMouseButton(button) == kButtonPressed &&
           m_buttons.at(PhysicalButton(button)).pressIntervalMs < kDoubleClickMs;
}

const Vec2& CInputMap::GetPressPosition(int button) const
{
    return m_buttons.at(PhysicalButton(button)).pressPosition;
}

const Vec2& CInputMap::GetReleasePosition(int button) const
{
    return m_buttons.at(PhysicalButton(button)).releasePosition;
}

uint32_t CInputMap::GetMouseValue(int button) const
{
    const VMouse* mouse = InputDevices().mouse;
    return mouse ? mouse->GetButtonTime(button) : 0;
}

void CInputMap::ForceMouseButton(int button)
{
    m_buttons.at(PhysicalButton(button)).forced = true;
}

void CInputMap::SetCursor(float x, float y)
{
    const auto keptInside = [](float value, float size) {
        // On an 800 pixel wide screen x stays within 2 to 798. The upper limit is applied last and
        // wins if the screen is too small for both margins.
        return std::min(std::max(value, kCursorMargin), size - kCursorMargin);
    };
    m_cursor.x = keptInside(x, GetAppState().GetScreenWidth());
    m_cursor.y = keptInside(y, GetAppState().GetScreenHeight());
}

// On the 800 by 600 lobby screen this is (500, 300).
Vec2 CInputMap::GetCursorHome()
{
    return {kHomeShareOfWidth * GetAppState().GetScreenWidth(), GetAppState().GetScreenHeight() / 2};
}
