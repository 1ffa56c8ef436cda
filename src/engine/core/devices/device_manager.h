// Loads the device plug-in, makes the video and input devices from it, and owns them.
#pragma once

#include "engine/core/devices/input_devices.h"
#include "engine/core/devices/video_device.h"

#include <memory>
#include <string_view>
#include <vector>

class SharedLibrary;
class VInputDescriptor;
class VVideoDescriptor;
class Window;

constexpr std::string_view kPluginFile = "vornreal.so";

class VDeviceManager {
public:
    static constexpr uint32_t kScanVideo = 0x1;
    static constexpr uint32_t kScanInput = 0x8;

    /// Without a usable plug-in in the program's folder there are no descriptors, and nothing can be created.
    explicit VDeviceManager(uint32_t scan = kScanVideo | kScanInput);
    /// Deletes the devices, then unloads the plug-in.
    ~VDeviceManager();

    /// Needed before any device is created. The window must outlive the manager.
    void SetWindow(Window& window) { m_window = &window; }

    /// The device of the first descriptor with that name, in any case, that can make one. An empty name means any.
    VVideoDevice* CreateVideoDevice(std::string_view name, std::string_view kind, VVertexProcessing processing);
    VInputDevice* CreateInputDevice(std::string_view name, std::string_view kind);
    /// Creates the keyboard, the mouse and the text input, ready for SetInputDevices.
    VInputDevices CreateInputDevices();

    /// False without a video device, or when it refuses.
    bool SetDisplayMode(const VDisplayMode& mode);

    std::vector<std::string_view> GetVideoDeviceNames() const;
    /// 0 when no video descriptor has that name.
    int FindVideoDeviceInfo(std::string_view name) const;

private:
    void ScanPlugins(uint32_t scan);

    std::unique_ptr<SharedLibrary> m_plugin; ///< First, so that it outlives what it made.
    std::vector<const VVideoDescriptor*> m_videoDescriptors;
    std::vector<const VInputDescriptor*> m_inputDescriptors;
    std::vector<std::unique_ptr<VDevice>> m_devices;
    VVideoDevice* m_video = nullptr; ///< The first one created.
    Window* m_window = nullptr;
};
