// The plug-in's two exports, and the descriptors that they hand out.
#include "engine/core/devices/plugin.h"

#include "device/input/keyboard.h"
#include "device/input/mouse.h"
#include "device/input/text_input.h"
#include "device/video/gl_video_device.h"

namespace {

class GlDescriptor final : public VVideoDescriptor {
public:
    std::string_view GetName() const override { return GlVideoDevice::kName; }
    // A version such as 4.1 is reported as 41, which holds as long as the minor version is a
    // single digit.
    int GetInfo() const override { return GlContext::kMajorVersion * 10 + GlContext::kMinorVersion; }

    std::unique_ptr<VVideoDevice> Create(std::string_view kind, Window& window, VVertexProcessing processing,
                                         VImageDecoder decoder) const override
    {
        // Null for another kind, so a caller has to check the result before it uses the device.
        return kind == kWindowVideoKind ? GlVideoDevice::Create(window, processing, decoder) : nullptr;
    }
};

class DirectInputDescriptor final : public VInputDescriptor {
public:
    std::string_view GetName() const override { return InputName::kDirect; }

    // One descriptor serves two devices, and the kind picks which of them is made; an unknown kind
    // gives null.
    std::unique_ptr<VInputDevice> Create(std::string_view kind, Window& window) const override
    {
        if (kind == InputName::kKeyboardKind)
            return std::make_unique<WindowKeyboard>(window);
        if (kind == InputName::kMouseKind)
            return std::make_unique<WindowMouse>(window);
        return nullptr;
    }
};

class TextInputDescriptor final : public VInputDescriptor {
public:
    std::string_view GetName() const override { return InputName::kText; }

    // The kind is ignored: whatever is asked for, the result is a text input on that window.
    std::unique_ptr<VInputDevice> Create(std::string_view, Window& window) const override
    {
        return std::make_unique<WindowTextInput>(window);
    }
};

const GlDescriptor kGl;
const DirectInputDescriptor kDirectInput;
const TextInputDescriptor kTextInput;

} // namespace

// Meant to be called with 0, 1 and so on until it returns null. The descriptors are constants of
// this library, so the caller must not delete them, nor use them once it is unloaded.
const VVideoDescriptor* VEnumVideoDevices(int index)
{
    return index == 0 ? &kGl : nullptr;
}

const VInputDescriptor* VEnumInputDevices(int index)
{
    switch (index) {
    case 0: return &kDirectInput;
    case 1: return &kTextInput;
    default: return nullptr;
    }
}
