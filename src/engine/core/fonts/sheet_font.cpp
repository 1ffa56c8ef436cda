/*
 * Draws and measures text with a fixed cell per byte, taken from a picture laid out as a grid of
 * character codes. Both methods scale the same cell size by GetScale.
 */
#include "engine/core/fonts/sheet_font.h"

#include "engine/core/devices/texture_flags.h"

namespace {

constexpr int kColumns = 16;
constexpr int kRows = 8;
constexpr Vec2 kGlyphSize{8, 16};
constexpr size_t kMaxDrawnLength = 1024;

} // namespace

bool VSheetFont::Load(std::string_view name, uint32_t textureFlags)
{
    return SetImage(name, textureFlags | TextureFlag::kColourKey);
}

float VSheetFont::DrawString(VRenderView& view, float x, float y, std::string_view text, uint32_t flags,
                             uint32_t colour)
{
    const Vec2 size = kGlyphSize * GetScale(&view);
    float advance = 0;
    // Unsigned, so that bytes from 128 up fail the test below instead of turning into negative
    // cells. 'A' is 65 and comes from column 1, row 4.
    for (const unsigned char code : text.substr(0, kMaxDrawnLength)) {
        if (code < kColumns * kRows) {
            DrawQuad(view, Texture(), TexturePart(code % kColumns, code / kColumns, 1, 1, kColumns, kRows),
                     {x + advance, y, size.x, size.y}, flags, colour, 0, SpriteFlip::kNone, /*clip=*/false);
        }
        // A byte without a glyph still takes up a cell, as it does in MeasureString.
        advance += size.x;
    }
    return advance;
}

float VSheetFont::MeasureString(const VRenderView* view, std::string_view text) const
{
    return GetScale(view) * kGlyphSize.x * static_cast<float>(text.size());
}
