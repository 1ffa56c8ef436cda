/*
 * Draws images and texts into one view, using an opacity, colours, a style and a clip that last
 * until they are changed, so a change also reaches whatever is drawn next. An image is looked up
 * in the atlas, or added to it, and drawn as a part of the atlas texture. A text is aligned, gets
 * the copies of its style and then its own glyphs, and is noted in the record if one is set.
 */
#include "ui/render/renderer.h"

#include "engine/core/devices/primitive_flags.h"
#include "engine/core/fonts/glyph_font.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "ui/render/texture_atlas.h"
#include "ui/render/ui_font.h"

namespace {

// Flips the low seven bits of each colour channel and leaves the alpha byte alone: white
// 0xFFFFFFFF gets a copy in 0xFF808080, black 0xFF000000 one in 0xFF7F7F7F.
constexpr uint32_t kEmbossContrast = 0x7F7F7F;
constexpr Vec2 kOutlineOffsets[] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

/// The font puts a text on whole pixels, where the filter makes no difference. All copies of a text use the same one,
/// so that the device can draw a page of labels at once.
constexpr uint32_t kTextFlags = Prim::kNearest;

Rect BoundsOf(const VDib& image)
{
    return {0.0f, 0.0f, static_cast<float>(image.Width()), static_cast<float>(image.Height())};
}

} // namespace

FrRenderer::FrRenderer(VRenderView& view)
    : m_view(view), m_atlas(std::make_unique<FrTextureAtlas>()), m_font(CreateUiFont())
{
}

FrRenderer::~FrRenderer()
{
    // The font is held by a bare pointer, so it has to be given back by hand.
    if (m_font)
        Resources().ReleaseFont(m_font);
}

// Colours, style, clip and font settings stay as they are.
void FrRenderer::Reset()
{
    m_atlas->Clear();
    m_alpha = 1.0f;
}

const FrAtlasEntry* FrRenderer::DrawImage(const VDib* image, const Rect& destination, uint32_t color, uint32_t flags)
{
    return image ? DrawImageAt(image, BoundsOf(*image), destination, color, flags) : nullptr;
}

const FrAtlasEntry* FrRenderer::DrawImageAt(const VDib* image, Vec2 topLeft, uint32_t color, uint32_t flags)
{
    return image ? DrawImage(image, BoundsOf(*image).Moved(topLeft), color, flags) : nullptr;
}

const FrAtlasEntry* FrRenderer::DrawImageAt(const VDib* image, const Rect& source, const Rect& destination,
                                            uint32_t color, uint32_t flags)
{
    const FrAtlasEntry* entry = Place(image);
    if (!entry)
        return nullptr;
    constexpr float kWidth = FrTextureAtlas::kTextureWidth, kHeight = FrTextureAtlas::kTextureHeight;
    // From the image's pixels to the atlas's: with the image placed at 64, 32, a source at 8, 0 is
    // read from 72, 32.
    const Rect texels = source.Moved({static_cast<float>(entry->x), static_cast<float>(entry->y)});
    const Rect part = TexturePart(texels.x, texels.y, texels.width, texels.height, kWidth, kHeight);
    m_view.DrawImage2D(part, destination, entry->texture, ScaleAlpha(color, m_alpha), flags);
    return entry;
}

const FrAtlasEntry* FrRenderer::Place(const VDib* image)
{
    if (!image)
        return nullptr;
    const FrAtlasEntry* entry = m_atlas->Find(*image);
    return entry ? entry : m_atlas->Add(*image);
}

float FrRenderer::DrawText(Vec2 position, FrAlign align, std::string_view text)
{
    if (!m_font || text.empty())
        return 0.0f;
    switch (align) {
    case FrAlign::Left: break;
    case FrAlign::Centre: position.x -= 0.5f * GetTextWidth(text); break;
    case FrAlign::Right: position.x -= GetTextWidth(text); break;
    // Any other alignment puts the text at 0, 0.
    default: position = {}; break;
    }

    // The copies go first, so that the text itself lies on top of them.
    DrawTextBackdrop(position, text);
    const float width =
        m_font->DrawText(m_view, position.x, position.y, text, kTextFlags, ScaleAlpha(m_textColor, m_alpha));
    m_font->Flush(m_view);
    // Notes the position after alignment, and the text once, without its copies. The caller owns
    // the vector, which must live until RecordTexts is called with null.
    if (m_record)
        m_record->push_back({std::string(text),
                             {position.x, position.y, width, static_cast<float>(GetFontHeight())},
                             m_clip,
                             m_drawingWindow,
                             m_drawingLayer});
    return width;
}

/// The copies that the style puts under a text. They do not fade with the rest of the UI.
void FrRenderer::DrawTextBackdrop(Vec2 position, std::string_view text)
{
    const auto drawCopy = [&](Vec2 offset, uint32_t color) {
        m_font->DrawText(m_view, position.x + offset.x, position.y + offset.y, text, kTextFlags, color);
    };
    if (m_style == FrTextStyle::Embossed) {
        drawCopy({1, 0}, m_textColor ^ kEmbossContrast);
    } else if (m_style == FrTextStyle::Shadowed) {
        drawCopy({1, 1}, m_shadowColor);
    } else if (m_style == FrTextStyle::Outlined) {
        // One copy for each of the eight neighbouring pixels, so an outlined text is drawn nine
        // times.
        for (const Vec2 offset : kOutlineOffsets)
            drawCopy(offset, m_shadowColor);
    }
}

float FrRenderer::GetTextWidth(std::string_view text) const
{
    return m_font ? m_font->MeasureText(&m_view, text) : 0.0f;
}

int FrRenderer::GetFontHeight() const
{
    return m_font ? m_font->GetHeight() : 0;
}

int FrRenderer::SetCharSpacing(int pixels)
{
    // Without a font the caller gets its own value back, and putting that back later does no harm.
    if (!m_font)
        return pixels;
    const int previous = m_font->Spacing();
    m_font->SetSpacing(pixels);
    return previous;
}

void FrRenderer::SetFontSize(float scale)
{
    if (m_font)
        m_font->SetScale(scale);
}

void FrRenderer::SetClipRect(const Rect* clip)
{
    // This copy is only for the record; the font is given the clip itself.
    m_clip = clip ? std::optional(*clip) : std::nullopt;
    if (m_font)
        VSetClipRect(*m_font, clip);
}
