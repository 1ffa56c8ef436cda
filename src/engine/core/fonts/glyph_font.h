// The font of the user interface. It renders each distinct string once into texture pages for each look that it is
// drawn in (spacing, pitch, thickness), and from then on draws it as a quad or two. Draws are queued until Flush; when
// the pages are full, the cache starts again.
#pragma once

#include "engine/core/fonts/font_base.h"
#include "engine/core/images/dib.h"

#include <vector>

struct GlyphFile;

class VGlyphFont : public VFontBase {
public:
    static constexpr int kDefaultPageCount = 8;
    /// A run is cut off after so many pixels.
    static constexpr int kMaxStringWidth = 1024;

    explicit VGlyphFont(int pageCount = kDefaultPageCount);
    ~VGlyphFont() override;

    bool Load(std::string_view name);
    /// The clone has a cache of its own, and the settings of a new font.
    std::unique_ptr<VFontBase> Clone() const override;

    int GetHeight() const override;
    void SetFixedPitch(bool fixedPitch) override { m_fixedPitch = fixedPitch; }

    float DrawString(VRenderView& view, float x, float y, std::string_view text, uint32_t flags,
                     uint32_t colour) override;
    float MeasureString(const VRenderView* view, std::string_view text) const override;
    void Flush(VRenderView& view) override;
    /// What is queued goes with it.
    void ReleaseCache() override;

private:
    /// What a string's picture depends on besides its text.
    struct Look {
        int spacing = 0;
        bool fixedPitch = false;
        bool thick = false;
    };

    /// Strings lie in the pages like one long line of text, running on from row to row and from page to page. A
    /// place is a number of columns along that line.
    struct StringImage {
        int start = 0;
        int width = 0;
        Look look;
    };
    using CacheEntry = NameMap<StringImage>::value_type;

    /// The part of a string that lies in one row of one page.
    struct Piece {
        int page = 0;
        VPixelRect area;
    };
    struct GlyphDrawRequest {
        const CacheEntry* string = nullptr;
        Vec2 position;
        uint32_t flags = 0;
        uint32_t colour = 0;
    };
    /// A page is kept by its texture alone: each string goes there from the scratch image as it is placed.
    struct Page {
        int texture = 0;
    };

    void UseGlyphs(std::shared_ptr<const GlyphFile> glyphs);
    Look CurrentLook() const;
    /// The look, then the text.
    static void MakeKey(const Look& look, std::string_view text, std::string& key);
    static std::string_view TextOf(const CacheEntry& string);
    int AdvanceOf(const Look& look, char character) const;
    int SpaceWidth() const;
    void ExpandGlyph(char character, int column, bool thick);
    int RenderString(std::string_view text, const Look& look);

    int RowsPerPage() const;
    int FreeColumns() const;
    Piece PieceOf(const StringImage& image, int columnsDone) const;
    const CacheEntry& PlaceImage(std::string_view key, const Look& look, int width);
    /// Copies the scratch image from `column` on into that area of the page, which it makes first if need be.
    void WritePiece(Page& page, const VPixelRect& area, int column);
    const CacheEntry& GetStringImage(VRenderView& view, std::string_view text);
    void DrawPending(VRenderView& view);
    void ResetCache();
    void ClearCache();

    std::shared_ptr<const GlyphFile> m_glyphs;
    bool m_fixedPitch = false;
    VDib m_scratch; ///< The string rendered last, in the brightness palette of the pages.
    std::vector<Page> m_pages;
    int m_usedColumns = 0;
    NameMap<StringImage> m_images; ///< By MakeKey.
    std::string m_key;             ///< Kept, so that a look-up allocates nothing.
    std::vector<GlyphDrawRequest> m_pending;
};
