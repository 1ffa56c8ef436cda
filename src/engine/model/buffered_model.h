// A model that keeps its meshes in device buffers, so that the device skins and lights them. The parts that are
// attached to it are drawn in software, and so is all of it when the device has no room.
#pragma once

#include "engine/model/draw/mesh_buffers.h"
#include "engine/model/model.h"

class VBufferedModel : public VModel {
public:
    /// Without `withBuffers` it gets none until BuildBuffers. Until then only a VModelGroup draws it, or RenderFrames
    /// when asked for software.
    explicit VBufferedModel(bool withBuffers) : m_wantsBuffers(withBuffers) {}

    bool Load(std::string_view path, bool cutOutMasks, ModelKind kind) override;
    /// The clone shares the device buffers.
    std::unique_ptr<VModel> Clone(bool withBuffers) const override;

    void ApplyLight(const VLight& light, bool add = false) override;
    void RenderFrames(VRenderView& view, bool update = true, float scale = 1.0f, bool whollyInView = false,
                      bool recompute = true, bool software = false) override;
    /// Writes the meshes to the device again, as they are now; with `rebuild`, into new buffers of this model's own.
    void BuildBuffers(bool rebuild) override;
    void AttachParts(VModel& body) override;
    /// A cheaper VModel::SetAlpha for those who know the class: the device applies the alpha, so no vertex is touched.
    void SetAlpha(uint8_t alpha);

    bool HasBuffers() const { return m_buffers != nullptr; }

private:
    void OnMeshesChanged() override;
    bool AttachNewBuffers();
    void FallBackOnSoftware();

    bool m_wantsBuffers;
    bool m_followsBody = false; ///< Its buffers number another model's bones, and are of no use to a clone.
    std::unique_ptr<VMeshBuffers> m_buffers; ///< null although wanted, when the device refused
};
