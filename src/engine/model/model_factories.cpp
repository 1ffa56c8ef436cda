// The resource manager's operations on models.
#include "engine/core/devices/video_device.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/buffered_model.h"
#include "engine/model/model_group.h"

#include <algorithm>

// The cache is keyed by the file name that GetFileName returns, not by the whole path, so two
// paths that yield one name yield one cached master. A name without a known kind gives null.
VModel* VResourceManager::LoadModel(std::string_view path, bool cutOutMasks, bool withBuffers, bool plainModel)
{
    const std::string_view name = GetFileName(path);
    const std::optional<ModelKind> kind = ModelKindOf(name);
    if (!kind)
        return nullptr;

    // A cached master spares a second read. Kinds that are not placeable hand out the master
    // itself, while placeable ones get a clone for each call, whose bone tables must be built here
    // before it is added.
    if (const auto* master = static_cast<const VModel*>(m_models.Find(name))) {
        if (!IsPlaceable(*kind))
            return static_cast<VModel*>(m_models.ShareMaster(name));
        std::unique_ptr<VModel> clone = master->Clone(withBuffers);
        clone->BuildBoneTables();
        return m_models.Add(name, std::move(clone));
    }

    const bool buffered = !plainModel && IsPlaceable(*kind) && m_device && m_device->UsesBuffers();
    std::unique_ptr<VModel> model =
        buffered ? std::make_unique<VBufferedModel>(withBuffers) : std::make_unique<VModel>();
    model->SetOwner(this);
    std::string forwardPath(path);
    std::replace(forwardPath.begin(), forwardPath.end(), '\\', '/');
    // When Load fails, nothing enters the cache and the unique_ptr frees the half-built model.
    return model->Load(forwardPath, cutOutMasks, *kind) ? m_models.Add(name, std::move(model)) : nullptr;
}

void VResourceManager::ReleaseModel(VModel* model, bool purge)
{
    if (model)
        m_models.Release(model, purge);
}

std::unique_ptr<VModelGroup> VResourceManager::CreateModelGroup(std::span<VModel* const> models,
                                                                std::span<const Matrix43> places)
{
    auto group = std::make_unique<VModelGroup>();
    group->SetOwner(this);
    // A conditional expression does not move a local by itself, so the move must be written out.
    return group->Init(models, places) ? std::move(group) : nullptr;
}
