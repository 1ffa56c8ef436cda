// A picture drawn in screen pixels: plain, turned, skewed or swept like a gauge. Fonts draw their glyphs through it.
//
// In every draw `source` is a part of the texture in 0..1 (a negative size mirrors it), `flags` are further primitive
// flags, `colour` tints, and a positive angle turns clockwise.
#pragma once

#include "base/color.h"
#include "engine/core/common/engine_object.h"
#include "engine/core/draw2d/rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VDib;
class VRenderView;

/// The screen that scaled positions and sizes are given on.
constexpr float kReferenceWidth = 640;
constexpr float kReferenceHeight = 480;

/// How a sprite or a font reads the places that it is given.
namespace SpriteFlag {
constexpr uint32_t kAnchorCentre = 0x2;
constexpr uint32_t kAnchorRight = 0x4;
constexpr uint32_t kAnchorMiddle = 0x20;
constexpr uint32_t kAnchorBottom = 0x40;
constexpr uint32_t kScalePosition = 0x100; ///< Positions are on the reference screen.
constexpr uint32_t kPixelPosition = 0x200; ///< Only says that they are not.
constexpr uint32_t kSnap = 0x400;          ///< Quads start on whole pixels.
constexpr uint32_t kScaleSize = 0x1000;    ///< Sizes are on the reference screen.
constexpr uint32_t kPixelSize = 0x2000;    ///< Only says that they are not.
constexpr uint32_t kDefault = kPixelPosition | kPixelSize;
} // namespace SpriteFlag

namespace SpriteFlip {
constexpr uint32_t kNone = 0;
constexpr uint32_t kHorizontal = 0x1;
constexpr uint32_t kVertical = 0x2;
} // namespace SpriteFlip

/// The rectangle in the view's pixels, by the anchors and scaling of the SpriteFlag bits.
Rect VMapScreenRect(const VRenderView& view, const Rect& rect, uint32_t spriteFlags);

class VSprite : public VResource {
public:
    VSprite() = default;
    VSprite(const VSprite&) = delete;
    VSprite& operator=(const VSprite&) = delete;
    ~VSprite() override;

    /// On failure the sprite is left without a texture, and draws plain colour.
    bool SetImage(std::string_view name, uint32_t textureFlags = 0);
    /// The same, but only the picture's size is known at once: the texture is made when the sprite is first drawn or
    /// asked for it, so that a picture that a screen shows now and then takes no room on the device before then.
    bool SetImageWhenDrawn(std::string_view name, uint32_t textureFlags = 0);
    bool SetImageFromDib(std::string_view name, const VDib& image, uint32_t textureFlags = 0);
    int Texture() const;
    /// The size of the picture in pixels.
    int ImageWidth() const;
    int ImageHeight() const;

    virtual void SetFlags(uint32_t spriteFlags) { m_flags = spriteFlags; }
    uint32_t Flags() const { return m_flags; }

    void Draw(VRenderView& view, const Rect& source, const Rect& destination, uint32_t flags = 0,
              uint32_t colour = kWhite, float angle = 0, uint32_t flip = SpriteFlip::kNone) const;
    /// Turned about a point of the screen. Once turned, it is cut by the screen's edges and not the clip rectangle.
    void DrawEx(VRenderView& view, const Rect& source, const Rect& destination, Vec2 pivot, float angle,
                uint32_t flags = 0, uint32_t colour = kWhite, uint32_t flip = SpriteFlip::kNone) const;
    /// The sector from one angle counter-clockwise to the other, both 0..2 pi from the right. Equal angles show all.
    void DrawSweep(VRenderView& view, const Rect& source, const Rect& destination, float fromAngle, float toAngle,
                   uint32_t flags = 0, uint32_t colour = kWhite) const;
    /// With the bottom edge moved `skew` pixels to the right.
    void DrawSkewed(VRenderView& view, const Rect& source, const Rect& destination, float skew, uint32_t flags = 0,
                    uint32_t colour = kWhite) const;

    /// Draw and DrawEx for any texture, with the destination already in the view's pixels.
    void DrawQuad(VRenderView& view, int texture, Rect source, Rect destination, uint32_t flags, uint32_t colour,
                  float angle = 0, uint32_t flip = SpriteFlip::kNone, bool clip = true) const;
    void DrawQuadRotated(VRenderView& view, int texture, const Rect& source, const Rect& destination, Vec2 pivot,
                         float angle, uint32_t flags, uint32_t colour, uint32_t flip = SpriteFlip::kNone) const;

private:
    friend void VSetClipRect(VSprite& sprite, const Rect* rect);

    void ReleaseTexture();

    /// A picture of SetImageWhenDrawn whose texture is still to be made.
    struct WaitingImage {
        std::string name;
        uint32_t textureFlags = 0;
        int width = 0;
        int height = 0;
    };

    std::optional<Rect> m_clipRect;
    uint32_t m_flags = SpriteFlag::kDefault;
    mutable std::optional<WaitingImage> m_waiting;
    mutable int m_texture = 0;
};

/// Confines what a sprite or font draws to a rectangle, until it is called with null.
void VSetClipRect(VSprite& sprite, const Rect* rect);
/// The same for the part of the rectangle that is on the screen. Without a view, or such a part, clipping ends.
void VSetClipRectInView(VSprite& sprite, const VRenderView* view, const Rect& rect);
