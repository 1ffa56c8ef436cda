/*
 * Walks a rich text once, cutting it into plain runs, tint codes and inline pictures, and hands
 * the runs to the derived font's DrawString or MeasureString. DrawText and MeasureText share this
 * walk, so both read the codes the same way; only drawing passes a Pen, whose position is already
 * in view pixels. Either way a picture that is met is created and marked as used, and Flush reads
 * that mark to decide whether the pictures stay.
 */
#include "engine/core/fonts/font_base.h"

#include "engine/core/fonts/inline_image.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"

namespace {

constexpr char kEscape = '\\';

/// The tints of the codes 1 to 9; those after red, green and blue are black.
constexpr uint32_t kCodeColours[9] = {0xFF0000, 0x00FF00, 0x0000FF};

uint32_t ColourOfCode(char digit, uint32_t base)
{
    if (digit == '0')
        return base;
    // The caller passes only digits, so 1 to 9 index the table. Alpha comes from the base colour,
    // and the shift divides by 256, not 255: a channel of 200 under a full tint gives 200 * 255 >>
    // 8 = 199.
    const uint32_t tint = kCodeColours[digit - '1'];
    return MakeArgb(AlphaOf(base), RedOf(base) * RedOf(tint) >> 8, GreenOf(base) * GreenOf(tint) >> 8,
                    BlueOf(base) * BlueOf(tint) >> 8);
}

} // namespace

VFontBase::VFontBase()
{
    SetFlags(SpriteFlag::kDefault);
}

float VFontBase::GetScale(const VRenderView* view) const
{
    return view && (Flags() & SpriteFlag::kScalePosition) ? m_scale * view->Width() / kReferenceWidth : m_scale;
}

float VFontBase::MapCoordinate(const VRenderView& view, float value, Axis axis) const
{
    const bool isX = axis == Axis::X;
    const bool centre = Flags() & (isX ? SpriteFlag::kAnchorCentre : SpriteFlag::kAnchorMiddle);
    const bool farEnd = Flags() & (isX ? SpriteFlag::kAnchorRight : SpriteFlag::kAnchorBottom);
    // Setting both anchors of an axis turns scaling off as well, and the value is taken as it
    // stands.
    if (!(Flags() & SpriteFlag::kScalePosition) || (centre && farEnd))
        return value;
    const float reference = isX ? kReferenceWidth : kReferenceHeight;
    const float anchor = centre ? reference / 2 : farEnd ? reference : 0;
    // The anchor is added in reference units, before scaling: on a view twice the reference width,
    // -10 from the right edge lands 20 pixels left of it.
    return (value + anchor) * (isX ? view.Width() : view.Height()) / reference;
}

float VFontBase::DrawText(VRenderView& view, float x, float y, std::string_view text, uint32_t flags, uint32_t colour)
{
    const Pen pen{view, {MapCoordinate(view, x, Axis::X), MapCoordinate(view, y, Axis::Y)}, flags, colour};
    return RenderRichText(&view, text, &pen);
}

float VFontBase::MeasureText(const VRenderView* view, std::string_view text)
{
    return RenderRichText(view, text, nullptr);
}

float VFontBase::RenderRichText(const VRenderView* view, std::string_view text, const Pen* pen)
{
    const uint32_t baseColour = pen ? pen->colour : 0;
    uint32_t colour = baseColour;
    float advance = 0;
    while (!text.empty()) {
        const char code = text.size() > 1 ? text[1] : '\0';
        if (text.front() != kEscape) {
            const std::string_view run = text.substr(0, text.find(kEscape));
            advance += pen ? DrawString(pen->view, pen->origin.x + advance, pen->origin.y, run, pen->flags, colour)
                           : MeasureString(view, run);
            text.remove_prefix(run.size());
        } else if (code >= '0' && code <= '9') {
            // Tints start from the base colour, so a second code replaces the first instead of
            // darkening it.
            colour = ColourOfCode(code, baseColour);
            text.remove_prefix(2);
        } else if (const size_t end = code == '<' ? text.find('>') : text.npos; end != text.npos) {
            const InlineImage image = InlineImage::Parse(text.substr(2, end - 2));
            if (const VSprite* sprite = UseInlineImage(image.name); sprite && pen)
                DrawInlineImage(*sprite, image, *pen, advance, colour);
            text.remove_prefix(end + 1);
        } else {
            // Only the backslash goes and what follows is read as text, so an unclosed "\<ab"
            // shows as "<ab".
            text.remove_prefix(1);
        }
    }
    return view && (Flags() & SpriteFlag::kScaleSize) ? advance * kReferenceWidth / view->Width() : advance;
}

VSprite* VFontBase::UseInlineImage(std::string_view name)
{
    m_imageUsed = true;
    if (name.empty())
        return nullptr;
    auto cached = m_inlineImages.find(name);
    if (cached == m_inlineImages.end()) {
        // A failed picture is stored too, so creating it is not tried again until the pictures are
        // released.
        cached = m_inlineImages.emplace(name, Owner()->CreateSprite(name)).first;
        if (cached->second)
            cached->second->SetFlags(SpriteFlag::kPixelPosition | SpriteFlag::kScaleSize);
    }
    return cached->second.get();
}

void VFontBase::DrawInlineImage(const VSprite& sprite, const InlineImage& image, const Pen& pen, float advance,
                                uint32_t colour) const
{
    if (image.size.x == 0 || image.size.y == 0)
        return;
    const Rect& part = image.part;
    const Rect source = TexturePart(part.x, part.y, part.width, part.height, image.size.x, image.size.y);
    const Rect offsetPart{image.offset.x, image.offset.y, part.width * image.scale, part.height * image.scale};
    const Rect destination = VMapScreenRect(pen.view, offsetPart, Flags() & SpriteFlag::kScalePosition);
    // The origin and the advance are view pixels already, so they are added after the mapping.
    sprite.Draw(pen.view, source, destination.Moved(pen.origin + Vec2{advance, 0}), pen.flags, colour);
}

void VFontBase::Flush(VRenderView&)
{
    if (!m_imageUsed)
        ReleaseInlineImages();
    // Pictures used before one flush survive it and go at the next, unless a picture is used in
    // between.
    m_imageUsed = false;
}
