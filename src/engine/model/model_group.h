// Many placements of one model that does not move, such as the trees of a hole, drawn from one set of device buffers.
// Where the device has no room for them, each is drawn in software.
#pragma once

#include "engine/core/common/engine_object.h"
#include "engine/model/draw/mesh_buffers.h"

class VModel;

class VModelGroup : public VResource {
public:
    /// Takes loaded copies of one model, each already placed at its matrix; they must outlive the group. False unless
    /// there are some, and a matrix for each.
    bool Init(std::span<VModel* const> models, std::span<const Matrix43> places);

    /// Decides which placements are in view.
    void UpdateTransforms(const VRenderView& view);
    /// Lit by the view's light.
    void Render(VRenderView& view);

private:
    struct Instance {
        VModel* model;
        float scale;
    };

    bool FillBuffers(std::span<const Matrix43> places);

    std::vector<Instance> m_instances;
    VMeshBuffers m_buffers;
    bool m_buffered = false;
};
