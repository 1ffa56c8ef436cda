// A model as a whole: copying, placing, lighting and drawing it.
#include "engine/model/model.h"

#include "engine/core/render/render_view.h"
#include "engine/model/file/model_textures.h"

#include <algorithm>

// Keeps the state that belongs to a model as a whole, such as its world matrix, render mode and
// lighting flags, and passes the work on to the tree of frames under m_root. Without a root the
// calls into the tree are skipped, while the stored values still change. SetWorldMatrix only
// stores the matrix, and UpdateTransforms hands it to the frames. A clone gets its own tree but
// holds the same Shared object as its source.
VModel::VModel() : m_shared(std::make_shared<Shared>()) {}
VModel::~VModel() = default;

std::unique_ptr<VModel> VModel::Clone(bool) const
{
    auto clone = std::make_unique<VModel>();
    clone->CopyShared(*this);
    return clone;
}

void VModel::CopyShared(const VModel& source)
{
    SetOwner(source.Owner());
    m_name = source.m_name;
    m_kind = source.m_kind;
    m_shared = source.m_shared;
    m_bounds = source.m_bounds;
    m_timelineLength = source.m_timelineLength;
    m_meshGroups = source.m_meshGroups;

    m_root = source.m_root ? source.m_root->Clone() : nullptr;
    if (m_root) {
        // Makes the copied frames look for their bones in the new tree.
        m_root->RebindBones(*m_root, true);
        m_root->LinkSharedColours(true);
    }

    m_collisionItems = source.m_collisionItems;
    // The copied items still point to the source's frames. Each is looked up again by name in the
    // clone, which needs m_root to be in place.
    for (VCollisionItem& item : m_collisionItems)
        item.frame = item.frame ? FindFrame(item.frame->Name()) : nullptr;
    SelectCollisionItem();
    // Goes through the setter so that the new frames get the mode too.
    SetRenderMode(source.m_renderMode);
}

void VModel::BuildBoneTables()
{
    if (!m_root)
        return;
    // Pruning leaves gaps among the indices, so the number of frames would not do.
    int count = 0;
    m_root->ForEach([&](const VFrame& frame) { count = std::max(count, frame.index + 1); });
    // The indices 0, 1 and 5 give six entries, with null at 2, 3 and 4.
    m_boneTables.worlds.assign(static_cast<size_t>(count), nullptr);
    m_boneTables.restWorlds = m_boneTables.worlds;
    m_root->CollectMatrices(m_boneTables.worlds, m_boneTables.restWorlds);
}

void VModel::SetWorldMatrix(const VPose* pose, const Matrix43& matrix)
{
    m_world = matrix;
    if (pose)
        SetPose(*pose);
}

void VModel::SetPose(const VPose& pose)
{
    if (m_root)
        m_root->ApplyPose(pose);
}

void VModel::UpdateTransforms(const VRenderView* view, float scale, uint32_t mode)
{
    if (m_root)
        m_root->UpdateTransforms(m_world, view, scale, mode);
}

uint32_t VModel::UpdateModeFor(bool whollyInView, bool recompute)
{
    // The second bit is the reverse of its argument: it is set when the matrices are not to be
    // recomputed.
    return (whollyInView ? UpdateMode::kWhollyInView : 0) | (recompute ? 0 : UpdateMode::kKeepWorld);
}

void VModel::ApplyLight(const VLight& light, bool add)
{
    ApplyLightDirect(light, add);
}

void VModel::ApplyLightDirect(const VLight& light, bool add)
{
    if (!m_root)
        return;
    m_root->SetLight(light);
    // Accumulation holds for this pass only, as m_lightingFlags itself is not changed.
    m_root->LightMeshes(&light, true, m_lightingFlags | (add ? LightingFlag::kAccumulate : 0));
}

void VModel::ApplyLightSource(ILightSource* source)
{
    if (m_root)
        m_root->ApplyLight(source, m_lightingFlags);
}

void VModel::RenderFrames(VRenderView& view, bool update, float scale, bool whollyInView, bool recompute, bool)
{
    if (update)
        UpdateTransforms(&view, scale, UpdateModeFor(whollyInView, recompute));
    if (m_root)
        m_root->Render(view, m_root->light);
}

void VModel::SetRenderMode(VRenderMode mode)
{
    m_renderMode = mode;
    if (m_root)
        m_root->SetRenderMode(mode);
}

void VModel::MarkSkinnedFrames()
{
    if (m_root)
        m_root->MarkSkinned();
}

void VModel::ResetMeshColours()
{
    if (m_root)
        m_root->ResetMeshColours();
}

void VModel::SetAlpha(uint8_t alpha)
{
    if (m_root)
        m_root->SetAlpha(alpha, true);
}

void VModel::SetColourMask(uint32_t mask)
{
    if (m_root)
        m_root->RestoreMeshColours(mask);
}

void VModel::SetSideMode(bool on)
{
    if (m_root)
        m_root->SetSideMode(on);
}

void VModel::SetUserValue(int value)
{
    if (m_root)
        m_root->SetUserValue(value);
}

void VModel::PlaceOnScreen(const VRenderView* view, float x, float y)
{
    if (!m_root)
        return;
    // The offset is measured from the middle of the view. In a view of 800 by 600, the pixel (100,
    // 50) gives (-300, -250).
    if (view)
        m_root->SetScreenOffset(Vec2{x, y} - Vec2{view->Width(), view->Height()} * 0.5f);
    else
        m_root->SetScreenOffset(std::nullopt);
}

void VModel::SetNoFog()
{
    // Walks the root and its siblings only, so child frames are not visited.
    for (VFrame* frame = m_root.get(); frame; frame = frame->NextSibling())
        frame->ClearMeshStateBit();
}

void VModel::NormalsToFrameSpace()
{
    if (m_root)
        m_root->NormalsToFrameSpace(Matrix43::Identity());
}
