/*
 * Places sprites on the screen and manages the one texture that a sprite holds. An image is either
 * loaded at once or only measured and noted as waiting, in which case the first call of Texture
 * loads it. Each setter releases the former image first, so a failure leaves the sprite without
 * one.
 */
#include "engine/core/draw2d/sprite.h"

#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"

namespace {

float AnchorOn(float length, bool centre, bool farEnd)
{
    return centre ? length * 0.5f : farEnd ? length : 0;
}

} // namespace

Rect VMapScreenRect(const VRenderView& view, const Rect& rect, uint32_t spriteFlags)
{
    using namespace SpriteFlag;
    Rect mapped = rect;
    if (spriteFlags & kScalePosition) {
        mapped.x = view.Width() * rect.x / kReferenceWidth;
        mapped.y = view.Height() * rect.y / kReferenceHeight;
    }
    if (spriteFlags & kScaleSize) {
        mapped.width = view.Width() * rect.width / kReferenceWidth;
        mapped.height = view.Height() * rect.height / kReferenceHeight;
    }
    // Anchors are added after scaling and move only the origin: an unscaled x of -100 with
    // kAnchorRight lands at 1500 in a view 1600 wide. Centre wins over right, and middle over
    // bottom.
    return mapped.Moved({AnchorOn(view.Width(), spriteFlags & kAnchorCentre, spriteFlags & kAnchorRight),
                         AnchorOn(view.Height(), spriteFlags & kAnchorMiddle, spriteFlags & kAnchorBottom)});
}

VSprite::~VSprite()
{
    // The owner must still exist here if a texture is held.
    ReleaseTexture();
}

bool VSprite::SetImage(std::string_view name, uint32_t textureFlags)
{
    ReleaseTexture();
    m_texture = Owner()->LoadTexture(name, textureFlags);
    return m_texture != 0;
}

bool VSprite::SetImageWhenDrawn(std::string_view name, uint32_t textureFlags)
{
    ReleaseTexture();
    const std::optional<VPixelEdges> measures = Owner()->MeasureTexture(name);
    if (measures)
        m_waiting = WaitingImage{std::string(name), textureFlags, measures->right - measures->left,
                                 measures->bottom - measures->top};
    return measures.has_value();
}

int VSprite::Texture() const
{
    // The request is cleared before loading, so a failed load leaves 0 and is not tried again at
    // every call.
    if (m_waiting) {
        const WaitingImage image = std::move(*m_waiting);
        m_waiting.reset();
        m_texture = Owner()->LoadTexture(image.name, image.textureFlags);
    }
    return m_texture;
}

bool VSprite::SetImageFromDib(std::string_view name, const VDib& image, uint32_t textureFlags)
{
    ReleaseTexture();
    m_texture = Owner()->CreateTexture(name, image, textureFlags);
    return m_texture != 0;
}

void VSprite::ReleaseTexture()
{
    // A waiting image has no texture yet, so forgetting the request is enough.
    m_waiting.reset();
    if (m_texture)
        Owner()->ReleaseTexture(m_texture);
    m_texture = 0;
}

int VSprite::ImageWidth() const
{
    // Answers from the measured edges without forcing the load.
    if (m_waiting)
        return m_waiting->width;
    return m_texture ? Owner()->GetTextureWidth(m_texture) : 0;
}

int VSprite::ImageHeight() const
{
    if (m_waiting)
        return m_waiting->height;
    return m_texture ? Owner()->GetTextureHeight(m_texture) : 0;
}

void VSetClipRect(VSprite& sprite, const Rect* rect)
{
    sprite.m_clipRect = rect ? std::optional(*rect) : std::nullopt;
}

void VSetClipRectInView(VSprite& sprite, const VRenderView* view, const Rect& rect)
{
    std::optional<Rect> visible;
    // Cuts the rectangle to the view: x 700 and width 200 in a view 800 wide leave a width of 100.
    if (view)
        visible = VIntersectRect(rect, {0, 0, view->Width(), view->Height()});
    VSetClipRect(sprite, visible ? &*visible : nullptr);
}
