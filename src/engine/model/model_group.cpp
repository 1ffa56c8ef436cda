/*
 * Draws a list of placed models either from one shared set of device buffers or one model after
 * another. Init records the instances and settles which way is used; Render then follows that
 * choice. UpdateTransforms goes through the models in both cases, with the scale that Init took
 * from each matrix.
 */
#include "engine/model/model_group.h"

#include "engine/core/devices/video_device.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"

bool VModelGroup::Init(std::span<VModel* const> models, std::span<const Matrix43> places)
{
    if (models.empty() || models.size() != places.size())
        return false;
    // The scale is the length of the x axis alone, so an x axis of (0, 2, 0) gives 2.
    for (size_t i = 0; i < models.size(); ++i)
        m_instances.push_back({models[i], places[i].xAxis.Length()});

    m_buffered = FillBuffers(places);
    // Filling can stop midway, with some placements already written, so the buffers are released
    // as a whole.
    if (!m_buffered)
        m_buffers.Release();
    return true;
}

bool VModelGroup::FillBuffers(std::span<const Matrix43> places)
{
    VVideoDevice* const device = Owner()->VideoDevice();
    const VModel& first = *m_instances.front().model;
    if (!device || !device->UsesBuffers() ||
        !m_buffers.AttachInstances(*device, *first.RootFrame(), places.size(), first.LightingFlags()))
        return false;

    std::vector<VFrame*> roots;
    for (size_t i = 0; i < places.size(); ++i) {
        // The index ties the buffer slot, the matrix and the root together, so all three keep the
        // order of the instances.
        if (!m_buffers.FillBuffers(i, &places[i]))
            return false;
        roots.push_back(m_instances[i].model->RootFrame());
    }
    m_buffers.LinkInstances(roots);
    return true;
}

void VModelGroup::UpdateTransforms(const VRenderView& view)
{
    for (const Instance& instance : m_instances)
        instance.model->UpdateTransforms(&view, instance.scale, UpdateMode::kKeepWorld);
}

void VModelGroup::Render(VRenderView& view)
{
    if (m_buffered)
        return m_buffers.Render(view);
    for (const Instance& instance : m_instances) {
        // As on the device: a model that is lit per vertex keeps its colours, and any other takes the view's light.
        if (!(instance.model->LightingFlags() & LightingFlag::kPerVertex))
            instance.model->ApplyLightDirect(view.GetStateBlock());
        // The qualified name calls VModel's own version, even if the model's class overrides it.
        instance.model->VModel::RenderFrames(view, false);
    }
}
