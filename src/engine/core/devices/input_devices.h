// The keyboard, the mouse and the text input. Each listens to the window by itself; the game updates and asks them.
#pragma once

#include "engine/core/devices/device.h"
#include "platform/keys.h"

#include <cstdint>

class VInputDevice : public VDevice {
public:
    /// Takes what arrived since the last update as the state that the queries answer with.
    virtual void Update(uint32_t frameStampMs) = 0;

    /// Whether any input arrived since this was last asked.
    virtual bool TakeActivity() = 0;
    /// The clock's milliseconds at the last input or RestartIdleTime.
    virtual uint32_t GetLastInputTime() const = 0;
    virtual void RestartIdleTime() = 0;
};

/// Keys are Key codes. A press shorter than one update is still seen for one update.
class VKeyboard : public VInputDevice {
public:
    virtual bool IsKeyDown(int key) const = 0;
    /// The clock's milliseconds at the key's last press.
    virtual uint32_t GetKeyTime(int key) const = 0;
};

/// What the mouse did between the last two updates.
struct VMouseMovement {
    static constexpr int kWheelNotch = 120;

    int x = 0;
    int y = 0;
    int wheel = 0; ///< Positive away from the user.
};

/// Buttons are MouseButton codes. A click shorter than one update is still seen for one update.
class VMouse : public VInputDevice {
public:
    virtual VMouseMovement GetMovement() const = 0;
    virtual bool IsButtonDown(int button) const = 0;
    /// The clock's milliseconds at the button's last press.
    virtual uint32_t GetButtonTime(int button) const = 0;
    /// Gives the mouse to the system, or takes it back. It is only ever held while the window has the focus.
    virtual void Acquire(bool on) = 0;
};

/// Queues what is typed: Latin-1 characters, and the Key codes below 32 for the editing keys.
class VTextInput : public VInputDevice {
public:
    /// The oldest code that waits, or 0.
    virtual int ReadCode() = 0;
    /// The character that the system's input method is still composing, or 0.
    virtual int GetComposition() const = 0;
    virtual void CancelComposition() = 0;
    /// Nothing is queued while this is off, and either call drops what waits. On at first. Answers the former state.
    virtual bool Enable(bool on) = 0;
    /// The input language that the screens show, and that a password field insists on. English at first.
    virtual bool IsEnglishMode() const = 0;
    virtual void SetEnglishMode(bool english) = 0;
};

/// The devices that the game reads. They belong to the device manager.
struct VInputDevices {
    VKeyboard* keyboard = nullptr;
    VMouse* mouse = nullptr;
    VTextInput* textInput = nullptr;

    /// Updates those that exist.
    void Update(uint32_t frameStampMs) const;
};

/// The process-wide input devices; all null until the application has opened them.
const VInputDevices& InputDevices();
void SetInputDevices(const VInputDevices& devices);
