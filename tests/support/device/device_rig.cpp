/*
 * Sets up a window, a video device and the input devices for a test, then feeds them events and
 * reads back the screen. Events go through the window's queue to the devices, and UpdateInput
 * makes them visible to queries. The clock is held, so a test has to advance it for time to pass.
 */
#include "support/device/device_rig.h"

#include "base/color.h"
#include "engine/core/devices/plugin.h"
#include "engine/core/images/image_writers.h"
#include "support/device/null_video_device.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

// It is enough that the variable is set; its value is not looked at here.
RigVideo VideoForKeptPictures()
{
    return std::getenv("SCENE_PICTURES") ? RigVideo::Real : RigVideo::DrawsNothing;
}

DeviceRig::DeviceRig(int width, int height, VVertexProcessing processing, RigVideo video)
    : m_window(Window::Create(width, height))
{
    if (m_window) {
        m_manager.SetWindow(*m_window);
        m_video = m_manager.CreateVideoDevice({}, kWindowVideoKind, processing);
    }
    if (!m_video)
        throw std::runtime_error("no video device; the log says why");
    // The real device is made even so: the driver leaks when a window never had a context.
    if (video == RigVideo::DrawsNothing) {
        auto device = std::make_unique<NullVideoDevice>();
        device->mode = {.width = width, .height = height};
        device->processing = processing;
        m_nullVideo = std::move(device);
        // From here on the rig draws to the replacement, which m_nullVideo owns.
        m_video = m_nullVideo.get();
    }
    m_clock.SetHeld(true);
    SetInputDevices(m_manager.CreateInputDevices());
    // Sent last, because the input devices must be in place to receive it.
    Send({WindowEvent::Type::FocusGained});
}

DeviceRig::~DeviceRig()
{
    // Takes back the process-wide devices while the manager and the window still exist.
    SetInputDevices({});
}

VDib DeviceRig::Capture()
{
    VDib picture(m_video->GetWidth(), m_video->GetHeight(), 24);
    // Drawing that is still queued would otherwise be absent from the picture. NullVideoDevice
    // refuses the capture, so with it this method throws.
    m_video->Flush();
    if (!m_video->CaptureScreen(picture.AsTarget()))
        throw std::runtime_error("the screen cannot be captured");
    return picture;
}

uint32_t DeviceRig::Pixel(int x, int y)
{
    return RgbAt(Capture(), x, y);
}

bool DeviceRig::SavePng(std::string_view path)
{
    return WritePngFile(path, Capture());
}

void DeviceRig::KeepPicture(std::string_view name)
{
    // Without the variable nothing is captured, so tests may call this on a device that draws
    // nothing.
    if (const char* folder = std::getenv("SCENE_PICTURES"))
        SavePng(std::string(folder) + "/" + std::string(name) + ".png");
}

void DeviceRig::Send(const WindowEvent& event)
{
    m_window->PushEvent(event);
    // Polling delivers the events, and the loop empties the queue before returning.
    while (m_window->PollEvent()) {
    }
}

void DeviceRig::Click(int button)
{
    PressButton(button);
    ReleaseButton(button);
}

void DeviceRig::TapKey(int key)
{
    PressKey(key);
    ReleaseKey(key);
}

void DeviceRig::Type(std::string_view text)
{
    // Unsigned, so that a Latin-1 character such as 0xE9 arrives as 233 and not as a negative
    // number.
    for (const unsigned char character : text)
        Send({WindowEvent::Type::Character, character});
}

void DeviceRig::UpdateInput()
{
    InputDevices().Update(Clock::NowMs());
}

uint32_t RgbAt(const VDib& picture, int x, int y)
{
    const VBgra pixel = picture.GetPixelRGB(x, y);
    return MakeArgb(0, pixel.red, pixel.green, pixel.blue);
}

int ColourDistance(uint32_t a, uint32_t b)
{
    const auto apart = [a, b](uint32_t channel(uint32_t)) {
        // The unsigned difference may wrap, but the cast restores its sign: 0x10 less 0x20 becomes
        // -16, a distance of 16.
        return std::abs(static_cast<int>(channel(a) - channel(b)));
    };
    return std::max({apart(RedOf), apart(GreenOf), apart(BlueOf)});
}
