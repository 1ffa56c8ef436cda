// A picture in the world that turns towards the camera. Without a texture it draws nothing.
#pragma once

#include "engine/core/render/world_quad.h"

#include <string_view>

class VBillboard : public VWorldQuad {
public:
    ~VBillboard() override;

    bool LoadTexture(std::string_view name, uint32_t textureFlags = 0);
    /// Borrows a texture.
    void SetTexture(int texture);

    void Draw(VRenderView& view, uint32_t flags, QuadFacing facing) const;
    /// Faces the camera, turned about the line of sight.
    void DrawRotated(VRenderView& view, float angle, uint32_t flags) const;

private:
    void DrawAlong(VRenderView& view, const QuadAxes& axes, uint32_t flags) const;

    int m_texture = 0;
    bool m_ownsTexture = false;
};
