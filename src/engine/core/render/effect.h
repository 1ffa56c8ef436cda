// A quad in the world that shows one frame of an animation sheet. It keeps no time: each draw names its frame, and a
// frame that does not exist draws nothing.
#pragma once

#include "base/math/matrix43.h"
#include "engine/core/render/world_quad.h"

#include <string_view>
#include <vector>

struct EffectFrame {
    int texture = 0;
    Rect source;
};

enum class EffectAlignment { Camera, Upright, PlaneXY, PlaneZY, Flat };

class VEffect : public VWorldQuad {
public:
    ~VEffect() override;

    /// Loads a sheet and adds its cells as frames, row by row. A missing sheet adds none.
    void Create(std::string_view name, uint32_t textureFlags, int cellWidth, int cellHeight);
    /// The same for a borrowed texture.
    void SetFrameGrid(int texture, int cellWidth, int cellHeight);
    /// Loads a picture and adds the whole of it as one frame.
    bool AddTexture(std::string_view name, uint32_t textureFlags = 0);

    int FrameCount() const { return static_cast<int>(m_frames.size()); }
    const EffectFrame* GetFrame(int index) const;

    /// Parallel to the screen, turned counter-clockwise by the angle.
    void Draw(VRenderView& view, float angle, uint32_t flags, int frame);
    /// In the plane of the matrix's x and y axes, and moved by its translation.
    void DrawOriented(VRenderView& view, const Matrix43& matrix, uint32_t flags, int frame);
    void DrawEuler(VRenderView& view, const Vec3& angles, uint32_t flags, int frame);
    void DrawAligned(VRenderView& view, uint32_t flags, EffectAlignment alignment, int frame);

private:
    int LoadOwnTexture(std::string_view name, uint32_t textureFlags);
    void DrawFrame(VRenderView& view, const Vec3& position, const QuadAxes& axes, uint32_t flags, int index);

    std::vector<int> m_ownTextures;
    std::vector<EffectFrame> m_frames;
};
