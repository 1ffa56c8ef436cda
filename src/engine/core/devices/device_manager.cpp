/*
 * Finds device descriptors in the plug-in and creates devices from them. The constructor scans
 * once and fills the descriptor lists; the create methods walk those lists, and each device made
 * goes into m_devices, so callers get plain pointers that last as long as the manager. SetWindow
 * has to come between construction and the first creation. If the plug-in is absent or offers
 * nothing, the lists stay empty and creation returns null.
 */
#include "engine/core/devices/device_manager.h"

#include "base/text.h"
#include "engine/core/devices/plugin.h"
#include "engine/core/images/image_decoders.h"
#include "platform/shared_library.h"

namespace {

// Lends the plug-in the program's own image decoders. The pixels belong to a local image, so the
// callback must not keep them after it returns.
bool DecodeForLayer(std::span<const uint8_t> file, const std::function<void(const VPixels&)>& use)
{
    const std::unique_ptr<VDib> image = DecodeImage(file, "an image layer");
    if (!image || !image->Prepare())
        return false;
    use(image->AsPixels());
    return true;
}

// Asks for index 0, 1, 2 and so on until the plug-in answers null. An entry point that was not
// found adds nothing.
template <class Descriptor>
void Collect(const Descriptor* (*enumerate)(int), std::vector<const Descriptor*>& descriptors)
{
    if (!enumerate)
        return;
    for (int i = 0; const Descriptor* descriptor = enumerate(i); ++i)
        descriptors.push_back(descriptor);
}

/// The device of the first descriptor of that name that can make one from the arguments. `owner` keeps it.
template <class Device, class Descriptor, class... Args>
Device* CreateFirst(const std::vector<const Descriptor*>& descriptors, std::string_view name,
                    std::vector<std::unique_ptr<VDevice>>& owner, Args&&... args)
{
    for (const Descriptor* descriptor : descriptors) {
        if (!name.empty() && !EqualsNoCase(name, descriptor->GetName()))
            continue;
        // The arguments are passed on as they are, not forwarded, because a failed attempt is
        // followed by the next descriptor, which needs them intact.
        if (std::unique_ptr<Device> device = descriptor->Create(args...))
            return static_cast<Device*>(owner.emplace_back(std::move(device)).get());
    }
    return nullptr;
}

} // namespace

VDeviceManager::VDeviceManager(uint32_t scan)
{
    ScanPlugins(scan);
}

// Defaulted here, where SharedLibrary is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
VDeviceManager::~VDeviceManager() = default;

void VDeviceManager::ScanPlugins(uint32_t scan)
{
    m_plugin = SharedLibrary::LoadBesideProgram(kPluginFile);
    if (!m_plugin)
        return;
    // A kind left out of the mask keeps an empty list, so its devices cannot be created later.
    if (scan & kScanVideo)
        Collect(m_plugin->Find<decltype(VEnumVideoDevices)>("VEnumVideoDevices"), m_videoDescriptors);
    if (scan & kScanInput)
        Collect(m_plugin->Find<decltype(VEnumInputDevices)>("VEnumInputDevices"), m_inputDescriptors);
    if (m_videoDescriptors.empty() && m_inputDescriptors.empty()) {
        // Both lists are empty at this point, so no descriptor pointer is left into the unloaded
        // library.
        m_plugin.reset();
        return;
    }
    // Start-up asks whether the plug-in can be loaded before it opens the window, and loads it again for its devices:
    // it stays loaded in between, so that it is not mapped and linked twice.
    const void* inPlugin = m_videoDescriptors.empty() ? static_cast<const void*>(m_inputDescriptors.front())
                                                      : static_cast<const void*>(m_videoDescriptors.front());
    SharedLibrary::KeepLoaded(inPlugin);
}

VVideoDevice* VDeviceManager::CreateVideoDevice(std::string_view name, std::string_view kind,
                                                VVertexProcessing processing)
{
    if (!m_window)
        return nullptr;
    auto* device =
        CreateFirst<VVideoDevice>(m_videoDescriptors, name, m_devices, kind, *m_window, processing, DecodeForLayer);
    // Only the first success becomes the device that SetDisplayMode controls. After a failure
    // m_video stays null and a later call can still set it.
    if (!m_video)
        m_video = device;
    return device;
}

VInputDevice* VDeviceManager::CreateInputDevice(std::string_view name, std::string_view kind)
{
    return m_window ? CreateFirst<VInputDevice>(m_inputDescriptors, name, m_devices, kind, *m_window) : nullptr;
}

VInputDevices VDeviceManager::CreateInputDevices()
{
    // Each entry is null if its device could not be made or is of another type, so users must test
    // them. A second call makes further devices, and the earlier ones stay owned too.
    return {dynamic_cast<VKeyboard*>(CreateInputDevice(InputName::kDirect, InputName::kKeyboardKind)),
            dynamic_cast<VMouse*>(CreateInputDevice(InputName::kDirect, InputName::kMouseKind)),
            dynamic_cast<VTextInput*>(CreateInputDevice(InputName::kText, {}))};
}

bool VDeviceManager::SetDisplayMode(const VDisplayMode& mode)
{
    return m_video && m_video->SetDisplayMode(mode);
}

std::vector<std::string_view> VDeviceManager::GetVideoDeviceNames() const
{
    std::vector<std::string_view> names;
    for (const VVideoDescriptor* descriptor : m_videoDescriptors)
        names.push_back(descriptor->GetName());
    return names;
}

int VDeviceManager::FindVideoDeviceInfo(std::string_view name) const
{
    // Unlike in the create methods, an empty name is no wildcard here. With duplicate names the
    // first descriptor answers.
    for (const VVideoDescriptor* descriptor : m_videoDescriptors)
        if (EqualsNoCase(name, descriptor->GetName()))
            return descriptor->GetInfo();
    return 0;
}
