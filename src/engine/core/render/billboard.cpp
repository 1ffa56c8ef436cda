/*
 * Draws a textured quad whose axes are worked out anew at each draw from the line between the eye
 * and its position. The texture is either owned, if loaded here, or borrowed, and only an owned
 * one is released when it is replaced or the billboard goes.
 */
#include "engine/core/render/billboard.h"

#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"

namespace {

/// From centre to centre of the outer texels of a texture of 256, so that opposite edges do not bleed in.
constexpr Rect kInnerTexture{0.5f / 256, 0.5f / 256, 255.0f / 256, 255.0f / 256};

} // namespace

VBillboard::~VBillboard()
{
    SetTexture(0);
}

bool VBillboard::LoadTexture(std::string_view name, uint32_t textureFlags)
{
    SetTexture(Owner()->LoadTexture(name, textureFlags));
    // Has to follow SetTexture, which clears the flag. A failed load gives 0, so the old texture
    // is gone and nothing is owned.
    m_ownsTexture = m_texture != 0;
    return m_ownsTexture;
}

void VBillboard::SetTexture(int texture)
{
    if (m_ownsTexture)
        Owner()->ReleaseTexture(m_texture);
    m_ownsTexture = false;
    m_texture = texture;
}

void VBillboard::Draw(VRenderView& view, uint32_t flags, QuadFacing facing) const
{
    DrawAlong(view, QuadAxes::Facing(Position() - view.EyePosition(), facing), flags);
}

void VBillboard::DrawRotated(VRenderView& view, float angle, uint32_t flags) const
{
    DrawAlong(view, QuadAxes::Facing(Position() - view.EyePosition(), QuadFacing::Camera).Turned(angle), flags);
}

void VBillboard::DrawAlong(VRenderView& view, const QuadAxes& axes, uint32_t flags) const
{
    if (m_texture)
        DrawQuad(view, Position(), axes, kInnerTexture, flags | Prim::WithTexture(0, m_texture));
}
