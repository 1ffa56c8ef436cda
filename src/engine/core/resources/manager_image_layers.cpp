// The resource manager's flat pictures, shared while anyone shows them.
#include "base/text.h"
#include "engine/core/devices/video_device.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/log.h"

#include <algorithm>

std::shared_ptr<VImageLayer> VResourceManager::ShareImageLayer(std::string_view fileName, VImageLayerMode mode)
{
    std::erase_if(m_imageLayers, [](const SharedImageLayer& shared) { return shared.layer.expired(); });
    const auto same = std::ranges::find_if(m_imageLayers, [&](const SharedImageLayer& shared) {
        return shared.mode == mode && EqualsNoCase(shared.fileName, fileName);
    });
    if (same != m_imageLayers.end())
        return same->layer.lock();

    std::shared_ptr<VImageLayer> layer = m_device ? m_device->CreateImageLayer() : nullptr;
    if (!layer)
        return nullptr;
    const std::optional<Bytes> file = ReadFile(fileName);
    if (!file)
        return nullptr;
    if (!layer->Load(*file, mode)) {
        Log("%s: not a picture that can be shown", fileName);
        return nullptr;
    }
    m_imageLayers.push_back({std::string(fileName), mode, layer});
    return layer;
}

void VResourceManager::SetVideoDevice(VVideoDevice* device)
{
    m_device = device;
    m_imageLayers.clear();
}
