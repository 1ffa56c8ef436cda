/*
 * Cuts textures into a list of frames and draws one of them on a quad in the world. The draw
 * methods differ in how they choose the quad's axes and position, and all end in DrawFrame, which
 * looks up the frame and adds its texture. Frames refer to textures without owning them, since
 * many can share one sheet; the textures loaded here are listed separately, so that each load is
 * released once.
 */
#include "engine/core/render/effect.h"

#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"

namespace {

// The first axis runs along the quad's width and the second along its height. Upright mixes the
// two sources: it follows the camera sideways but keeps the world's y axis.
QuadAxes AlignedAxes(EffectAlignment alignment, const Matrix43& camera)
{
    constexpr Matrix43 kWorld;
    switch (alignment) {
    case EffectAlignment::Camera: return {camera.xAxis, camera.yAxis};
    case EffectAlignment::Upright: return {camera.xAxis, kWorld.yAxis};
    case EffectAlignment::PlaneXY: return {kWorld.xAxis, kWorld.yAxis};
    case EffectAlignment::PlaneZY: return {kWorld.zAxis, kWorld.yAxis};
    case EffectAlignment::Flat: return {kWorld.xAxis, kWorld.zAxis};
    }
    return {};
}

} // namespace

VEffect::~VEffect()
{
    for (const int texture : m_ownTextures)
        Owner()->ReleaseTexture(texture);
}

int VEffect::LoadOwnTexture(std::string_view name, uint32_t textureFlags)
{
    const int texture = Owner()->LoadTexture(name, textureFlags);
    if (texture)
        m_ownTextures.push_back(texture);
    return texture;
}

void VEffect::Create(std::string_view name, uint32_t textureFlags, int cellWidth, int cellHeight)
{
    SetFrameGrid(LoadOwnTexture(name, textureFlags), cellWidth, cellHeight);
}

void VEffect::SetFrameGrid(int texture, int cellWidth, int cellHeight)
{
    // Besides a failed load, this stops a cell size of 0, with which the loops below would never
    // end.
    if (!texture || cellWidth <= 0 || cellHeight <= 0)
        return;
    const int width = Owner()->GetTextureWidth(texture);
    const int height = Owner()->GetTextureHeight(texture);
    // Only whole cells count: a sheet of 100 by 64 with cells of 32 gives 3 columns and 2 rows,
    // and the last 4 columns of pixels are left out. Frames are appended, so a second sheet
    // continues the numbering at 6.
    for (int y = 0; y + cellHeight <= height; y += cellHeight) {
        for (int x = 0; x + cellWidth <= width; x += cellWidth)
            m_frames.push_back({texture, TexturePart(x, y, cellWidth, cellHeight, width, height)});
    }
}

bool VEffect::AddTexture(std::string_view name, uint32_t textureFlags)
{
    const int texture = LoadOwnTexture(name, textureFlags);
    if (texture)
        m_frames.push_back({texture, kWholeTexture});
    return texture != 0;
}

const EffectFrame* VEffect::GetFrame(int index) const
{
    // The pointer goes stale once more frames are added, as the vector may move them.
    return index >= 0 && index < FrameCount() ? &m_frames[index] : nullptr;
}

void VEffect::Draw(VRenderView& view, float angle, uint32_t flags, int frame)
{
    DrawFrame(view, Position(), AlignedAxes(EffectAlignment::Camera, view.CameraMatrix()).Turned(angle), flags, frame);
}

void VEffect::DrawOriented(VRenderView& view, const Matrix43& matrix, uint32_t flags, int frame)
{
    DrawFrame(view, Position() + matrix.translation, {matrix.xAxis, matrix.yAxis}, flags, frame);
}

void VEffect::DrawEuler(VRenderView& view, const Vec3& angles, uint32_t flags, int frame)
{
    Matrix43 rotation;
    VOrientation::SetEuler(rotation, angles);
    DrawOriented(view, rotation, flags, frame);
}

void VEffect::DrawAligned(VRenderView& view, uint32_t flags, EffectAlignment alignment, int frame)
{
    DrawFrame(view, Position(), AlignedAxes(alignment, view.CameraMatrix()), flags, frame);
}

void VEffect::DrawFrame(VRenderView& view, const Vec3& position, const QuadAxes& axes, uint32_t flags, int index)
{
    // Looked up before anything else, so a bad index leaves the colour alone as well.
    const EffectFrame* frame = GetFrame(index);
    if (!frame)
        return;
    // Any other kind of primitive shows the bare quad, and leaves the effect white.
    if (flags & Prim::kKindMask)
        SetColour(kWhite);
    else
        flags |= Prim::WithTexture(0, frame->texture);
    DrawQuad(view, position, axes, frame->source, flags);
}
