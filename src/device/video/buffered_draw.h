// Draws from vertex and index buffers, which the shader skins, lights and projects as the engine does in software.
#pragma once

#include "device/video/buffer_store.h"
#include "device/video/render_state.h"

#include <array>
#include <vector>

class Pipeline;

/// A draw with everything looked up, so that it can wait for its turn.
struct BufferedDraw {
    RenderState state;
    VViewState view;
    VDrawState record;
    GLuint vertexArray = 0;
    GLuint indexBuffer = 0;

    /// `state` is what the record's first flags word asks for. Nothing when the record reaches outside its buffers.
    static std::optional<BufferedDraw> Make(RenderState state, const VViewState& view, const VDrawState& record,
                                            const GlBuffer& vertices, const GlBuffer& indices);
};

class BufferedDrawer {
public:
    explicit BufferedDrawer(Pipeline& pipeline);

    void Draw(const BufferedDraw& draw);

private:
    /// A bone's matrix as the shader stores it: one row for each of x, y and z.
    using BoneRows = std::array<float, 12>;

    void SendBones(std::span<const Matrix43> bones);

    Pipeline& m_pipeline;
    GlObject m_boneBuffer{GlKind::Buffer};
    std::vector<BoneRows> m_bones;
};
