// A font of 16 x 16 one-bit glyphs laid out by the two-byte code table of the Korean character set (its symbol and
// Hangul rows), read whole from a file. The glyphs it has drawn are cached in small pages, which lie one below the
// other in one texture, so that a text's glyphs share one state and reach the driver as one draw.
#pragma once

#include "engine/core/fonts/font_base.h"
#include "engine/core/images/dib.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class VBitmapFont16 : public VFontBase {
public:
    static constexpr int kGlyphSize = 16;
    static constexpr size_t kGlyphBytes = 32;
    static constexpr int kPageCount = 8;
    static constexpr int kPageSize = 64;
    static constexpr int kCellsPerPage = 16;
    /// The pages, one below the other, at the pitch of one.
    static constexpr int kCacheHeight = kPageCount * kPageSize;
    static constexpr int kCacheSize = kPageCount * kCellsPerPage;
    /// Flush starts the cache again once it holds so many glyphs.
    static constexpr int kFlushThreshold = 120;
    static constexpr int kSpaceWidth = 10;
    static constexpr int kFixedAdvance = 6;

    VBitmapFont16() = default;
    VBitmapFont16(const VBitmapFont16&) = delete;
    VBitmapFont16& operator=(const VBitmapFont16&) = delete;
    ~VBitmapFont16() override;

    /// 0, or 1 when the file cannot be opened.
    int Load(std::string_view name);
    /// The clone shares the glyph data, and has a cache of its own.
    std::unique_ptr<VFontBase> Clone() const override;
    void SetFixedPitch(bool fixedPitch) override { m_fixedPitch = fixedPitch; }
    void SetFullWidth(bool fullWidth) { m_fullWidth = fullWidth; }

    /// Draws one code at (x, y), or only measures it, and tells its width in pixels.
    int DrawChar(VRenderView* view, uint16_t code, float x, float y, uint32_t flags, uint32_t colour, bool measureOnly);
    /// Each byte is one code.
    float DrawString(VRenderView& view, float x, float y, std::string_view text, uint32_t flags,
                     uint32_t colour) override;
    float MeasureString(const VRenderView* view, std::string_view text) const override;
    void Flush(VRenderView& view) override;

    /// Where a code's glyph lies in the file, counted in glyphs; 0 for a code outside the table.
    static size_t GlyphIndex(uint16_t code);
    /// The cache position of a code, which is added when it is not there.
    int FindOrAddGlyph(uint16_t code);
    int GlyphWidth(int position) const { return m_widths[static_cast<size_t>(position)]; }
    int CacheCount() const { return m_cacheCount; }
    /// The pages, one below the other; empty until a glyph is cached.
    const VDib& CacheImage() const { return m_image; }

private:
    uint16_t EffectiveCode(uint16_t code) const;
    void ExpandGlyph(uint16_t code, int position);
    void UploadPages();
    void ReleasePages();
    /// The top row of a cache position's cell.
    static int CellTop(int position);
    float Advance(int width, float scale) const;

    bool m_fullWidth = false;
    bool m_fixedPitch = true;
    std::shared_ptr<const std::vector<uint8_t>> m_glyphs; ///< shared with clones
    VDib m_image;
    int m_texture = 0;
    std::array<bool, kPageCount> m_dirty{};
    std::array<uint16_t, kCacheSize> m_codes{};
    std::array<uint8_t, kCacheSize> m_widths{};
    int m_cacheCount = 0;
};
