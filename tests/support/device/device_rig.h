// The real plug-in behind a hidden window: its video device with pixels to probe, and its input devices with a hand to
// work them. The input devices are the process-wide ones while the rig lives.
#pragma once

#include "engine/core/devices/device_manager.h"
#include "engine/core/images/dib.h"
#include "platform/clock.h"
#include "platform/window.h"

/// With `DrawsNothing` a NullVideoDevice takes the place of the plug-in's, and there are no pixels to probe.
enum class RigVideo { Real, DrawsNothing };

/// Real where SCENE_PICTURES names a folder in which tests keep pictures for a person to look at; else nothing is
/// drawn. A test that probes pixels asks for the real device itself.
RigVideo VideoForKeptPictures();

class DeviceRig {
public:
    /// Throws when there is no device.
    explicit DeviceRig(int width = 800, int height = 600, VVertexProcessing processing = VVertexProcessing::Hardware,
                       RigVideo video = RigVideo::Real);
    ~DeviceRig();

    VVideoDevice& Video() { return *m_video; }
    VDeviceManager& Manager() { return m_manager; }
    Window& GetWindow() { return *m_window; }
    /// The rig's manual clock. It is held: time moves only by Advance.
    ManualClock& Time() { return m_clock; }

    // Each flushes the device first.
    /// The screen as 24 bits.
    VDib Capture();
    /// One pixel of the screen as 0xRRGGBB. For many, Capture once and use RgbAt.
    uint32_t Pixel(int x, int y);
    bool SavePng(std::string_view path);
    /// With SCENE_PICTURES set to a folder, the screen is kept there as `name`.png, for a person to look at.
    void KeepPicture(std::string_view name);

    // These reach the devices at once, whose queries show them after the next update.
    void Send(const WindowEvent& event);
    void MoveMouse(int dx, int dy) { Send({.type = WindowEvent::Type::MouseMove, .x = dx, .y = dy}); }
    void TurnWheel(int notches) { Send({.type = WindowEvent::Type::Wheel, .y = notches}); }
    void PressButton(int button = MouseButton::kLeft) { Send({WindowEvent::Type::ButtonDown, button}); }
    void ReleaseButton(int button = MouseButton::kLeft) { Send({WindowEvent::Type::ButtonUp, button}); }
    void PressKey(int key) { Send({WindowEvent::Type::KeyDown, key}); }
    void ReleaseKey(int key) { Send({WindowEvent::Type::KeyUp, key}); }
    /// A press and a release.
    void Click(int button = MouseButton::kLeft);
    void TapKey(int key);
    /// Latin-1 characters for the text input alone; no key goes down.
    void Type(std::string_view text);

    /// Updates the input devices, as each step of the game begins by doing.
    void UpdateInput();

private:
    ManualClock m_clock;
    std::unique_ptr<Window> m_window;
    VDeviceManager m_manager;
    std::unique_ptr<VVideoDevice> m_nullVideo;
    VVideoDevice* m_video = nullptr;
};

/// A pixel as 0xRRGGBB.
uint32_t RgbAt(const VDib& picture, int x, int y);

/// The largest difference between two colours in red, green or blue.
int ColourDistance(uint32_t a, uint32_t b);
