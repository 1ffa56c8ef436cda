/*
 * Loads, shares and releases models through the resource manager's model cache, and builds groups
 * of them. Loading first asks the cache by file name, and only a miss reads the file. What
 * LoadModel returns belongs to the cache and goes back through ReleaseModel, whereas a group
 * belongs to its caller.
 */
#include "engine/model/shared_models.h"

#include "engine/core/devices/video_device.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/buffered_model.h"
#include "engine/model/model_group.h"

#include <algorithm>

VModel* LoadModel(VResourceManager& resources, std::string_view path, bool cutOutMasks, bool withBuffers,
                  bool plainModel)
{
    ResourceCache& cache = resources.ModelCache();
    const std::string_view name = GetFileName(path);
    const std::optional<ModelKind> kind = ModelKindOf(name);
    if (!kind)
        return nullptr;

    if (const auto* master = static_cast<const VModel*>(cache.Find(name))) {
        // Only placeable kinds are cloned; for the others all callers receive the same object, so
        // a change made by one shows for all.
        if (!IsPlaceable(*kind))
            return static_cast<VModel*>(cache.ShareMaster(name));
        std::unique_ptr<VModel> clone = master->Clone(withBuffers);
        clone->BuildBoneTables();
        return cache.Add(name, std::move(clone));
    }

    // A buffered model needs a placeable kind, a device that uses buffers and a caller who did not
    // ask for a plain one.
    const bool buffered =
        !plainModel && IsPlaceable(*kind) && resources.VideoDevice() && resources.VideoDevice()->UsesBuffers();
    std::unique_ptr<VModel> model =
        buffered ? std::make_unique<VBufferedModel>(withBuffers) : std::make_unique<VModel>();
    model->SetOwner(&resources);
    std::string forwardPath(path);
    std::replace(forwardPath.begin(), forwardPath.end(), '\\', '/');
    return model->Load(forwardPath, cutOutMasks, *kind) ? cache.Add(name, std::move(model)) : nullptr;
}

void ReleaseModel(VResourceManager& resources, VModel* model, bool purge)
{
    if (model)
        resources.ModelCache().Release(model, purge);
}

std::unique_ptr<VModelGroup> CreateModelGroup(VResourceManager& resources, std::span<VModel* const> models,
                                              std::span<const Matrix43> places)
{
    auto group = std::make_unique<VModelGroup>();
    group->SetOwner(&resources);
    // If Init refuses the lists, the group is destroyed here and the caller gets null.
    return group->Init(models, places) ? std::move(group) : nullptr;
}
