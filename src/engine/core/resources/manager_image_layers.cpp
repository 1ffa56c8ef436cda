// The resource manager's flat pictures, shared while anyone shows them.
#include "base/text.h"
#include "engine/core/devices/video_device.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/log.h"

#include <algorithm>
#include <system_error>
#include <utility>

// Tries the cheapest source first: a layer somebody still shows, then the one loaded ahead, then
// reading and decoding the file now. Null means no device, no file or no usable picture.
std::shared_ptr<VImageLayer> VResourceManager::ShareImageLayer(std::string_view fileName, VImageLayerMode mode)
{
    if (std::shared_ptr<VImageLayer> shared = FindSharedImageLayer(fileName, mode))
        return shared;

    std::shared_ptr<VImageLayer> layer;
    bool loaded = false;
    if (std::optional<ImageLayerAhead> ahead = TakeImageLayerAhead(fileName, mode)) {
        // The loading thread never takes the game lock, so this waits for it as the share would wait for its own
        // decoding, and no other thread's step comes in the middle of the draw that asked.
        layer = std::move(ahead->layer);
        // Waits for the decoding to end, and throws here whatever Load threw on its thread.
        loaded = ahead->loaded.get();
    } else {
        layer = m_device ? m_device->CreateImageLayer() : nullptr;
        if (!layer)
            return nullptr;
        const std::optional<Bytes> file = ReadFile(fileName);
        if (!file)
            return nullptr;
        loaded = layer->Load(*file, mode);
    }
    // A failed layer is not registered, so the next request tries the file again.
    if (!loaded) {
        Log("%s: not a picture that can be shown", fileName);
        return nullptr;
    }
    // The list does not keep the layer alive: once the last holder lets go, the entry expires and
    // FindSharedImageLayer removes it.
    m_imageLayers.push_back({std::string(fileName), mode, layer});
    return layer;
}

// Holds one picture at a time. Asking again for the same one changes nothing; any other request,
// even an empty name or a layer already shared, first waits for the earlier load and drops it.
void VResourceManager::LoadImageLayerAhead(std::string_view fileName, VImageLayerMode mode)
{
    if (m_imageLayerAhead && m_imageLayerAhead->mode == mode && EqualsNoCase(m_imageLayerAhead->fileName, fileName))
        return;
    DropImageLayerAhead();
    if (fileName.empty() || FindSharedImageLayer(fileName, mode))
        return;
    std::shared_ptr<VImageLayer> layer = m_device ? m_device->CreateImageLayer() : nullptr;
    // The file is read on the calling thread; only the decoding goes to the other one.
    std::optional<Bytes> file = layer ? ReadOptionalFile(fileName) : std::nullopt;
    if (!file)
        return;
    // The device lets any thread fill a layer.
    auto load = [layer = layer.get(), file = std::move(*file), mode] { return layer->Load(file, mode); };
    try {
        // The task has only a raw pointer to the layer, so the entry must own the layer until the
        // task ends. That is why DropImageLayerAhead waits before it resets.
        m_imageLayerAhead = ImageLayerAhead{std::string(fileName), mode, std::move(layer),
                                            std::async(std::launch::async, std::move(load))};
    } catch (const std::system_error&) {
        // Without a thread the share loads the picture itself.
    }
}

std::shared_ptr<VImageLayer> VResourceManager::FindSharedImageLayer(std::string_view fileName, VImageLayerMode mode)
{
    // Expired entries go first, so the list does not grow with pictures nobody shows any more.
    std::erase_if(m_imageLayers, [](const SharedImageLayer& shared) { return shared.layer.expired(); });
    const auto same = std::ranges::find_if(m_imageLayers, [&](const SharedImageLayer& shared) {
        return shared.mode == mode && EqualsNoCase(shared.fileName, fileName);
    });
    return same != m_imageLayers.end() ? same->layer.lock() : nullptr;
}

std::optional<VResourceManager::ImageLayerAhead> VResourceManager::TakeImageLayerAhead(std::string_view fileName,
                                                                                       VImageLayerMode mode)
{
    if (!m_imageLayerAhead || m_imageLayerAhead->mode != mode || !EqualsNoCase(m_imageLayerAhead->fileName, fileName))
        return std::nullopt;
    // The exchange leaves the member empty. A plain move would leave it engaged, holding an entry
    // without layer or result.
    return std::exchange(m_imageLayerAhead, std::nullopt);
}

void VResourceManager::DropImageLayerAhead()
{
    if (m_imageLayerAhead)
        m_imageLayerAhead->loaded.wait();
    m_imageLayerAhead.reset();
}

void VResourceManager::SetVideoDevice(VVideoDevice* device)
{
    // The running load may be filling a layer of the old device, so it has to end before the
    // device changes.
    DropImageLayerAhead();
    m_device = device;
    // Layers of the old device must not be shared again. Those still held elsewhere live on with
    // their holders.
    m_imageLayers.clear();
}
