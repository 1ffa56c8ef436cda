// What all fonts share: their settings, and rich text. In a text, a backslash and a digit 1..9 tint what follows, and
// with 0 end the tint; "\<src=name size=W H rect=X Y W H scale=S offset=X Y>" shows a picture that takes no room. Any
// other backslash is dropped.
#pragma once

#include "base/math/matrix43.h"
#include "base/name_map.h"
#include "engine/core/draw2d/sprite.h"

#include <memory>
#include <string_view>

struct InlineImage;

/// Only the glyph-cache font has styles.
enum class FontStyle {
    Plain, ///< Grey on black.
    Keyed, ///< Whatever the glyphs leave empty is transparent.
    Thick, ///< Plain, with every stroke grown by a pixel.
};

class VFontBase : public VSprite {
public:
    VFontBase();

    /// Draws rich text with its top left corner at (x, y) and tells its width. Some fonts only queue it until Flush.
    float DrawText(VRenderView& view, float x, float y, std::string_view text, uint32_t flags = 0,
                   uint32_t colour = kWhite);
    /// Without a view, nothing is scaled to one.
    virtual float MeasureText(const VRenderView* view, std::string_view text);
    /// Draws what is queued, and lets go of the pictures if none was used since the last flush.
    virtual void Flush(VRenderView& view);

    /// The same for a run without codes, at a position in the view's pixels.
    virtual float DrawString(VRenderView& view, float x, float y, std::string_view text, uint32_t flags,
                             uint32_t colour) = 0;
    virtual float MeasureString(const VRenderView* view, std::string_view text) const = 0;

    /// A new font that shares this one's glyphs, or null if this kind cannot.
    virtual std::unique_ptr<VFontBase> Clone() const { return nullptr; }
    virtual int GetHeight() const { return 0; }
    virtual void SetFixedPitch(bool) {}
    virtual void ReleaseCache() {}
    void ReleaseInlineImages() { m_inlineImages.clear(); }

    /// A font always snaps to pixels.
    void SetFlags(uint32_t spriteFlags) final { VSprite::SetFlags(spriteFlags | SpriteFlag::kSnap); }
    void SetStyle(FontStyle style) { m_style = style; }
    FontStyle Style() const { return m_style; }
    /// Pixels after each proportional glyph of the glyph-cache font.
    void SetSpacing(int pixels) { m_spacing = pixels; }
    int Spacing() const { return m_spacing; }
    void SetScale(float scale) { m_scale = scale; }
    float Scale() const { return m_scale; }
    /// The scale, and with kScalePosition that of the view against the reference screen too.
    float GetScale(const VRenderView* view) const;

    /// A text's position in the view's pixels. Unlike a sprite's, its anchors count only with kScalePosition.
    float MapCoordinate(const VRenderView& view, float value, Axis axis) const;

private:
    /// Where and how a text is drawn.
    struct Pen {
        VRenderView& view;
        Vec2 origin;
        uint32_t flags;
        uint32_t colour;
    };

    /// Only measures when there is no pen.
    float RenderRichText(const VRenderView* view, std::string_view text, const Pen* pen);
    VSprite* UseInlineImage(std::string_view name);
    void DrawInlineImage(const VSprite& sprite, const InlineImage& image, const Pen& pen, float advance,
                         uint32_t colour) const;

    FontStyle m_style = FontStyle::Plain;
    int m_spacing = 1;
    float m_scale = 1;
    NameMap<std::unique_ptr<VSprite>> m_inlineImages; ///< Null for a picture that could not be made.
    bool m_imageUsed = false;
};
