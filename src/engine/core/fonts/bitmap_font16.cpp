/*
 * Draws text from one-bit glyphs that are expanded on demand into an eight-bit image. A code is
 * looked up among 128 cache positions, used as a ring; on a miss its glyph is expanded into that
 * position's cell, its width is noted and its page is marked dirty. DrawString caches the glyphs
 * of the whole text, uploads the dirty pages and then draws, an order it needs because DrawChar
 * does not upload. Flush empties the cache when it is nearly full, but the glyph data stays.
 */
#include "engine/core/fonts/bitmap_font16.h"

#include "engine/core/devices/primitive_flags.h"
#include "engine/core/draw2d/rect.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/log.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint16_t kSpace = 0x20;
constexpr uint16_t kFullWidthOffset = 0xA380;

} // namespace

VBitmapFont16::~VBitmapFont16()
{
    ReleasePages();
}

int VBitmapFont16::Load(std::string_view name)
{
    std::unique_ptr<VStream> stream = Owner()->OpenFile(name, 65535);
    if (!stream)
        return 1;
    const Bytes bytes = stream->ReadAll();
    // Glyphs that the file does not hold whole are drawn as glyph 0, or blank when it lacks that one too.
    if (bytes.size() % kGlyphBytes != 0 || bytes.empty())
        Log("The glyph file %s holds %s whole glyphs and %s bytes more", name, bytes.size() / kGlyphBytes,
            bytes.size() % kGlyphBytes);
    // The data is replaced and not altered in place, so clones made earlier keep the glyphs they
    // share.
    m_glyphs = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    return 0;
}

std::unique_ptr<VFontBase> VBitmapFont16::Clone() const
{
    // Just the glyph data is handed over; pitch and full width start at their defaults.
    auto clone = std::make_unique<VBitmapFont16>();
    clone->m_glyphs = m_glyphs;
    return clone;
}

size_t VBitmapFont16::GlyphIndex(uint16_t code)
{
    const unsigned row = code >> 8, column = code & 0xFF;
    if (code >= 0x20 && code <= 0x7E)
        return code - 0x20u;
    // A row has 96 glyphs, for low bytes 0xA0 to 0xFF. Code 0xA1A0 gives 161 * 96 + 160 - 15520 =
    // 96, and 0xACFF gives 1247.
    if (code >= 0xA1A0 && code <= 0xACFF)
        return row * 96 + column - 15520;
    // These rows follow directly on the symbols: 0xB0A0 gives 176 * 96 + 160 - 15808 = 1248.
    if (code >= 0xB0A0 && code <= 0xC8FF)
        return row * 96 + column - 15808;
    return 0;
}

uint16_t VBitmapFont16::EffectiveCode(uint16_t code) const
{
    // An exclamation mark, 0x21, becomes 0xA3A1, which lies in the symbol rows.
    return m_fullWidth && code < 0x7F ? static_cast<uint16_t>(code + kFullWidthOffset) : code;
}

int VBitmapFont16::FindOrAddGlyph(uint16_t code)
{
    code = EffectiveCode(code);
    // The next free position is searched too: after a wrap it holds an older glyph.
    for (int p = 0; p <= m_cacheCount && p < kCacheSize; ++p)
        if (m_codes[static_cast<size_t>(p)] == code)
            return p;
    const int p = m_cacheCount;
    m_codes[static_cast<size_t>(p)] = code;
    ExpandGlyph(code, p);
    // After position 127 the count returns to 0, and new glyphs replace the oldest.
    m_cacheCount = (p + 1) % kCacheSize;
    return p;
}

int VBitmapFont16::CellTop(int position)
{
    // Position 21 is cell 5 of page 1, in the second row of four, so its top is 64 + 16 = 80; its
    // left edge is 16.
    return position / kCellsPerPage * kPageSize + position % kCellsPerPage / 4 * kGlyphSize;
}

void VBitmapFont16::ExpandGlyph(uint16_t code, int position)
{
    // ReleasePages drops the image, so the first glyph cached after it has to create a new one.
    if (!m_image.HasPixels()) {
        m_image.Create(kPageSize, kCacheHeight, 8);
        m_image.SetBrightnessPalette();
        std::fill(m_image.Pixels().begin(), m_image.Pixels().end(), uint8_t{0});
    }

    // A glyph that lies past the end of a short file is drawn as glyph 0.
    const std::vector<uint8_t> none;
    const std::vector<uint8_t>& data = m_glyphs ? *m_glyphs : none;
    size_t index = GlyphIndex(code);
    if ((index + 1) * kGlyphBytes > data.size())
        index = 0;
    const uint8_t* glyph = kGlyphBytes <= data.size() ? data.data() + index * kGlyphBytes : nullptr;

    const int left = position % kCellsPerPage % 4 * kGlyphSize, top = CellTop(position);
    int rightmost = -1;
    for (int y = 0; y < kGlyphSize; ++y) {
        // A row is two bytes, high byte first, with the top bit leftmost: 0x80 0x01 lights columns
        // 0 and 15.
        const unsigned bits = glyph ? (glyph[2 * y] << 8) | glyph[2 * y + 1] : 0;
        uint8_t* row = m_image.PixelAt(left, top + y);
        for (int x = 0; x < kGlyphSize; ++x) {
            const bool lit = (bits >> (15 - x)) & 1;
            // Unlit pixels are written too, because after a wrap the cell still shows an older
            // glyph.
            row[x] = lit ? 255 : 0;
            if (lit)
                rightmost = std::max(rightmost, x);
        }
    }
    // A glyph lit as far as column 7 gets 11, its eight columns and three more, which Advance
    // takes off again. A blank glyph gets 5.
    m_widths[static_cast<size_t>(position)] = static_cast<uint8_t>(rightmost < 0 ? 5 : 4 + rightmost);
    m_dirty[static_cast<size_t>(position / kCellsPerPage)] = true;
}

void VBitmapFont16::UploadPages()
{
    // The first upload makes the texture from the whole image; later ones write runs of changed pages.
    for (size_t page = 0; page < m_dirty.size(); ++page) {
        if (!m_dirty[page])
            continue;
        // With pages 0, 1 and 3 dirty and a texture in place, rows 0 to 128 go up in one call and
        // rows 192 to 256 in another.
        size_t end = page;
        while (end < m_dirty.size() && m_dirty[end])
            m_dirty[end++] = false;
        if (m_texture == 0)
            m_texture = Owner()->CreateTexture({}, m_image, 0);
        else
            Owner()->UploadImageRows(m_texture, m_image, static_cast<int>(page) * kPageSize,
                                     static_cast<int>(end) * kPageSize);
        // The page at end is clean or past the last, so the loop's own step may pass over it.
        page = end;
    }
}

void VBitmapFont16::ReleasePages()
{
    if (m_texture != 0 && Owner())
        Owner()->ReleaseTexture(m_texture);
    m_texture = 0;
    m_image = VDib();
    m_dirty.fill(false);
    m_cacheCount = 0;
}

int VBitmapFont16::DrawChar(VRenderView* view, uint16_t code, float x, float y, uint32_t flags, uint32_t colour,
                            bool measureOnly)
{
    // A space needs no glyph, so it takes no cache position.
    if (code == kSpace)
        return kSpaceWidth;
    const int p = FindOrAddGlyph(code);
    if (measureOnly || !view || m_texture == 0)
        return m_widths[static_cast<size_t>(p)];
    const float scale = GetScale(view);
    const float size = kGlyphSize * scale;
    // Unscaled, a cell meets the screen's pixels one to one, and the nearest texel is what filtering would give.
    const uint32_t sampling = scale == 1 ? Prim::kNearest : 0;
    DrawQuad(
        *view, m_texture,
        TexturePart(p % kCellsPerPage % 4 * kGlyphSize, CellTop(p), kGlyphSize, kGlyphSize, kPageSize, kCacheHeight),
        {x, y, size, size}, flags | sampling, colour);
    // This width is unscaled; Advance applies the scale.
    return m_widths[static_cast<size_t>(p)];
}

float VBitmapFont16::Advance(int width, float scale) const
{
    // Fixed pitch ignores the glyph's width. Otherwise a width of 11 advances by 8 at scale 1 and
    // by 19 at scale 2, as the 3 is not scaled.
    return m_fixedPitch ? kFixedAdvance * scale : scale * static_cast<float>(width) - 3;
}

float VBitmapFont16::DrawString(VRenderView& view, float x, float y, std::string_view text, uint32_t flags,
                                uint32_t colour)
{
    for (const char byte : text)
        if (static_cast<uint8_t>(byte) != kSpace)
            FindOrAddGlyph(static_cast<uint8_t>(byte));
    UploadPages();
    const float scale = GetScale(&view);
    float total = 0;
    for (const char byte : text) {
        const int width = DrawChar(&view, static_cast<uint8_t>(byte), x + total, y, flags, colour, false);
        total += Advance(width, scale);
    }
    return total;
}

float VBitmapFont16::MeasureString(const VRenderView* view, std::string_view text) const
{
    // Measuring caches the glyphs as drawing does; nothing that callers see changes.
    auto& self = const_cast<VBitmapFont16&>(*this);
    const float scale = GetScale(view);
    float total = 0;
    // Pages that this makes dirty wait for the next DrawString to upload them.
    for (const char byte : text)
        total += Advance(self.DrawChar(nullptr, static_cast<uint8_t>(byte), 0, 0, 0, 0, true), scale);
    return total;
}

void VBitmapFont16::Flush(VRenderView& view)
{
    if (m_cacheCount >= kFlushThreshold) {
        ReleasePages();
        // Position 0 is searched even in an empty cache, so an old code left there would match a
        // cell whose pixels are gone.
        m_codes.fill(0);
        m_widths.fill(0);
    }
    VFontBase::Flush(view);
}
