/*
 * Switches a model between drawing from device buffers and drawing in software. Loading, mesh
 * changes and clones that cannot share all go through BuildBuffers, which fills the buffers or
 * drops them when that fails. Buffers that are wanted but missing then make RenderFrames draw in
 * software, while a model that wants none draws nothing unless software is asked for. Wherever
 * buffers exist, they are also marked as wanted.
 */
#include "engine/model/buffered_model.h"

#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/log.h"

bool VBufferedModel::Load(std::string_view path, bool cutOutMasks, ModelKind kind)
{
    if (!VModel::Load(path, cutOutMasks, kind))
        return false;
    BuildBuffers(m_wantsBuffers);
    return true;
}

std::unique_ptr<VModel> VBufferedModel::Clone(bool withBuffers) const
{
    auto clone = std::make_unique<VBufferedModel>(withBuffers);
    clone->CopyShared(*this);
    // Buffers that follow another body are not shared, so such a clone tries to build its own.
    // Shared ones must be bound to the clone's frames, so CopyShared has to come first.
    if (withBuffers && m_buffers && !m_followsBody) {
        clone->m_buffers = m_buffers->Clone();
        clone->m_buffers->RebindFrames(*clone->RootFrame());
    } else {
        clone->BuildBuffers(withBuffers);
    }
    return clone;
}

void VBufferedModel::BuildBuffers(bool rebuild)
{
    // Without `rebuild` only existing buffers are refilled. Past this line m_buffers is therefore
    // either present or about to be made by AttachNewBuffers.
    if (!RootFrame() || !(rebuild || m_buffers))
        return;
    m_wantsBuffers = true;
    if ((rebuild && !AttachNewBuffers()) || !m_buffers->FillBuffers())
        FallBackOnSoftware();
}

bool VBufferedModel::AttachNewBuffers()
{
    m_buffers = std::make_unique<VMeshBuffers>();
    VVideoDevice* const device = Owner()->VideoDevice();
    return device && m_buffers->Attach(*device, *RootFrame(), LightingFlags());
}

void VBufferedModel::FallBackOnSoftware()
{
    Log("The model \"%s\" does not fit into device buffers, and is drawn in software.", Name());
    m_buffers.reset();
}

void VBufferedModel::OnMeshesChanged()
{
    BuildBuffers(m_wantsBuffers);
}

void VBufferedModel::AttachParts(VModel& body)
{
    VModel::AttachParts(body);
    m_followsBody = true;
    // The other users of shared buffers go on with their own bones.
    if (m_buffers && m_buffers->IsShared())
        BuildBuffers(true);
    else if (m_buffers && !m_buffers->WriteBoneIndices())
        FallBackOnSoftware();
}

void VBufferedModel::SetAlpha(uint8_t alpha)
{
    if (m_buffers)
        RootFrame()->SetAlphaFlags(alpha, true);
    else
        VModel::SetAlpha(alpha);
}

void VBufferedModel::ApplyLight(const VLight& light, bool add)
{
    // Parts borrow the lit colours of the body, so with any of them all of it is lit in software too.
    if (m_buffers && !RootFrame()->LastSibling().IsAttachedPart())
        RootFrame()->SetLight(light);
    else
        ApplyLightDirect(light, add);
}

void VBufferedModel::RenderFrames(VRenderView& view, bool update, float scale, bool whollyInView, bool recompute,
                                  bool software)
{
    if (software || (m_wantsBuffers && !m_buffers))
        return VModel::RenderFrames(view, update, scale, whollyInView, recompute);
    if (!m_buffers)
        return;

    if (update)
        UpdateTransforms(&view, scale, UpdateModeFor(whollyInView, recompute));
    // The light kept in the root frame serves the buffers and the attached parts alike, so both
    // are drawn under the same one.
    const VLight& light = RootFrame()->light;
    view.SetStateBlock(light);
    m_buffers->Render(view);
    for (VFrame* frame = RootFrame(); frame; frame = frame->NextSibling())
        if (frame->IsAttachedPart())
            frame->Render(view, light, false);
}
