// Many billboards of one texture and size, drawn from device buffers in a single call.
#pragma once

#include "engine/core/devices/draw_state.h"
#include "engine/core/render/world_quad.h"

#include <span>
#include <string_view>
#include <vector>

class VTexturedQuad : public VResource {
public:
    VTexturedQuad() = default;
    VTexturedQuad(const VTexturedQuad&) = delete;
    VTexturedQuad& operator=(const VTexturedQuad&) = delete;
    ~VTexturedQuad() override;

    /// False without the texture or the buffers.
    bool Init(std::string_view textureName, uint32_t flags, int quadCount);
    /// The positions are lost.
    bool RecreateBuffers(int quadCount);
    int GetCount() const { return static_cast<int>(m_positions.size()); }

    /// The quads take the texture over, and release the one before it. Flags other than 0 replace their primitive
    /// flags.
    void SetTexture(int texture, uint32_t flags = 0);
    void SetRect(float width, float height, float pivotX, float pivotY);
    void SetPosition(int index, const Vec3& position);
    void SetPositions(std::span<const Vec3> positions);

    void Draw(VRenderView& view, QuadFacing facing);

private:
    bool CreateBuffers(int quadCount);
    void DestroyBuffers();
    void WriteIndices();
    void WriteVertices(const Vec3& eye, QuadFacing facing);

    uint32_t m_flags = 0;
    int m_vertexBuffer = 0;
    int m_indexBuffer = 0;
    QuadExtents m_extents;
    std::vector<Vec3> m_positions;
};
