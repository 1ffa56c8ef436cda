// What a device plug-in exports: descriptors, each of which can make devices.
#pragma once

#include "engine/core/devices/input_devices.h"
#include "engine/core/devices/video_device.h"

#include <functional>
#include <memory>
#include <string_view>

class Window;

/// The names that the game asks its input devices by.
namespace InputName {
constexpr std::string_view kDirect = "DirectInput";
constexpr std::string_view kText = "Ime";
constexpr std::string_view kKeyboardKind = "keyboard";
constexpr std::string_view kMouseKind = "mouse";
} // namespace InputName

/// The kind of video device that draws into the main window.
constexpr std::string_view kWindowVideoKind = "Window";

/// Decodes an image file and lends the picture to `use`. False when the file is no image. The engine hands its decoders
/// to the plug-in this way, for the image layers.
using VImageDecoder = bool (*)(std::span<const uint8_t> file, const std::function<void(const VPixels&)>& use);

class VVideoDescriptor {
public:
    virtual std::string_view GetName() const = 0;
    /// The version of the graphics interface that its devices need, times ten.
    virtual int GetInfo() const = 0;
    /// Null when the machine cannot run the device.
    virtual std::unique_ptr<VVideoDevice> Create(std::string_view kind, Window& window, VVertexProcessing processing,
                                                 VImageDecoder decoder) const = 0;

protected:
    ~VVideoDescriptor() = default;
};

class VInputDescriptor {
public:
    virtual std::string_view GetName() const = 0;
    /// Null for a kind that it does not know.
    virtual std::unique_ptr<VInputDevice> Create(std::string_view kind, Window& window) const = 0;

protected:
    ~VInputDescriptor() = default;
};

// A plug-in exports either or both. They answer the descriptor with that index, and null after the last.
extern "C" {
[[gnu::visibility("default")]] const VVideoDescriptor* VEnumVideoDevices(int index);
[[gnu::visibility("default")]] const VInputDescriptor* VEnumInputDevices(int index);
}
