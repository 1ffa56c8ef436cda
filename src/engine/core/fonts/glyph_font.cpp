/*
 * Turns strings into cached pictures and queues quads of them. DrawString asks GetStringImage for
 * the entry of a text and look; on a miss RenderString fills m_scratch and PlaceImage copies it
 * into the pages, which must happen before another string is rendered there. Queued requests point
 * straight at entries of m_images, so whoever empties that map must also draw, drop or re-point
 * the queue, and entries must not move as the map grows. Columns are handed out in rising order,
 * and room comes back only by starting the cache again.
 */
#include "engine/core/fonts/glyph_font.h"

#include "engine/core/devices/texture_flags.h"
#include "engine/core/fonts/glyph_file.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kPageSize = 256;
/// The last column of a page stays empty.
constexpr int kRowLength = kPageSize - 1;
constexpr size_t kMaxPending = 127;
constexpr int kSpaceIn36thsOfCell = 14;
constexpr VBgra kKeyColour{.blue = 255};
/// A cache key begins with the spacing's four bytes and a byte of flags.
constexpr size_t kLookBytes = 5;

/// The sum of a pixel and its eight neighbours, up to full coverage.
uint8_t ThickenedAt(const GlyphFile::Glyph& glyph, int cellSize, int x, int y)
{
    // An int, since nine full pixels sum to 2295. Neighbours outside the cell are left out, so a
    // stroke at the edge does not grow past it.
    int sum = 0;
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, cellSize - 1); ++row) {
        for (int column = std::max(x - 1, 0); column <= std::min(x + 1, cellSize - 1); ++column)
            sum += glyph.coverage[row * cellSize + column];
    }
    return static_cast<uint8_t>(std::min(sum, 255));
}

} // namespace

VGlyphFont::VGlyphFont(int pageCount) : m_pages(pageCount)
{
    m_pending.reserve(kMaxPending);
}

VGlyphFont::~VGlyphFont()
{
    ClearCache();
}

bool VGlyphFont::Load(std::string_view name)
{
    const auto bytes = Owner()->ReadFile(name);
    std::optional<GlyphFile> file = bytes ? GlyphFile::Read(*bytes, name) : std::nullopt;
    // When reading fails, the glyphs and the cache in use so far stay.
    if (file)
        UseGlyphs(std::make_shared<const GlyphFile>(std::move(*file)));
    return file.has_value();
}

std::unique_ptr<VFontBase> VGlyphFont::Clone() const
{
    auto clone = std::make_unique<VGlyphFont>(static_cast<int>(m_pages.size()));
    clone->UseGlyphs(m_glyphs);
    return clone;
}

void VGlyphFont::UseGlyphs(std::shared_ptr<const GlyphFile> glyphs)
{
    // This comes first because cached places are counted in rows of the old glyph height, and
    // queued strings show the old glyphs.
    ReleaseCache();
    m_glyphs = std::move(glyphs);
    // With room for a whole cell that starts in the last column.
    m_scratch.Create(kMaxStringWidth + GetHeight(), GetHeight(), 8);
    m_scratch.SetBrightnessPalette();
}

int VGlyphFont::GetHeight() const
{
    return m_glyphs ? m_glyphs->cellSize : 0;
}

// Measuring and rendering

int VGlyphFont::SpaceWidth() const
{
    // A cell of 16 gives 16 * 14 / 36 = 6, rounded down.
    return m_glyphs->cellSize * kSpaceIn36thsOfCell / 36;
}

VGlyphFont::Look VGlyphFont::CurrentLook() const
{
    return {.spacing = Spacing(), .fixedPitch = m_fixedPitch, .thick = Style() == FontStyle::Thick};
}

void VGlyphFont::MakeKey(const Look& look, std::string_view text, std::string& key)
{
    key.clear();
    // Unsigned, so that a negative spacing splits into bytes too. Spacing 1 with thick strokes at
    // proportional pitch puts the bytes 1, 0, 0, 0, 2 before the text.
    const auto spacing = static_cast<uint32_t>(look.spacing);
    for (int shift = 0; shift < 32; shift += 8)
        key += static_cast<char>(spacing >> shift);
    key += static_cast<char>(look.fixedPitch | look.thick << 1);
    key += text;
}

std::string_view VGlyphFont::TextOf(const CacheEntry& string)
{
    return std::string_view(string.first).substr(kLookBytes);
}

int VGlyphFont::AdvanceOf(const Look& look, char character) const
{
    if (look.fixedPitch)
        return m_glyphs->cellSize;
    return character == ' ' ? SpaceWidth() : look.spacing + m_glyphs->GlyphOf(character).advance;
}

float VGlyphFont::MeasureString(const VRenderView* view, std::string_view text) const
{
    if (!m_glyphs)
        return 0;
    const Look look = CurrentLook();
    int64_t pixels = 0;
    for (const char character : text)
        pixels += AdvanceOf(look, character);
    const float width = static_cast<float>(pixels) * GetScale(view);
    // RenderRichText divides by this same factor, so MeasureText returns the width without it.
    return view && (Flags() & SpriteFlag::kScaleSize) ? width * view->Width() / kReferenceWidth : width;
}

void VGlyphFont::ExpandGlyph(char character, int column, bool thick)
{
    const GlyphFile::Glyph& glyph = m_glyphs->GlyphOf(character);
    const int size = m_glyphs->cellSize;
    for (int y = 0; y < size; ++y) {
        // The whole cell is overwritten, empty pixels included: with a cell of 16 and an advance
        // of 9, the second glyph replaces columns 9 to 24, and with them the overhang of the
        // first.
        uint8_t* out = m_scratch.PixelAt(column, y);
        for (int x = 0; x < size; ++x)
            out[x] = thick ? ThickenedAt(glyph, size, x, y) : glyph.coverage[y * size + x];
    }
}

int VGlyphFont::RenderString(std::string_view text, const Look& look)
{
    std::fill(m_scratch.Pixels().begin(), m_scratch.Pixels().end(), 0);
    int column = 0;
    for (const char character : text) {
        if (character == ' ') {
            // Even at fixed pitch a space is narrow. It wipes whatever overhangs from the glyph before it.
            for (int y = 0; y < m_scratch.Height(); ++y)
                std::fill_n(m_scratch.PixelAt(column, y), SpaceWidth(), 0);
            column += SpaceWidth();
        } else {
            ExpandGlyph(character, column, look.thick);
            // A negative spacing could otherwise move the column left of the image.
            column = std::max(column + AdvanceOf(look, character), 0);
        }
        // Tested after each character, so the next one starts below kMaxStringWidth and its cell
        // still fits the scratch image.
        if (column >= kMaxStringWidth)
            return kMaxStringWidth;
    }
    return column;
}

// The cache

int VGlyphFont::RowsPerPage() const
{
    // Needs loaded glyphs, or it divides by zero. A cell of 18 gives 14 rows and leaves 4 lines of
    // the page unused.
    return kPageSize / GetHeight();
}

int VGlyphFont::FreeColumns() const
{
    return static_cast<int>(m_pages.size()) * RowsPerPage() * kRowLength - m_usedColumns;
}

VGlyphFont::Piece VGlyphFont::PieceOf(const StringImage& image, int columnsDone) const
{
    // With a cell of 16, a string 20 wide that starts at 250 has 5 columns in row 0 at x 250, then
    // 15 in row 1 at x 0. Row 16 is the top of page 1.
    const int row = (image.start + columnsDone) / kRowLength;
    const int x = (image.start + columnsDone) % kRowLength;
    const int width = std::min(image.width - columnsDone, kRowLength - x);
    return {row / RowsPerPage(), {x, row % RowsPerPage() * GetHeight(), width, GetHeight()}};
}

/// Copies as much of the scratch image into the pages as they have room for.
const VGlyphFont::CacheEntry& VGlyphFont::PlaceImage(std::string_view key, const Look& look, int width)
{
    // GetStringImage has made room by now, so only a string wider than all pages together is cut
    // here.
    const StringImage image{m_usedColumns, std::min(width, FreeColumns()), look};
    for (int done = 0; done < image.width;) {
        const auto [pageNumber, area] = PieceOf(image, done);
        WritePiece(m_pages[pageNumber], area, done);
        done += area.width;
    }
    m_usedColumns += image.width;
    return *m_images.emplace(key, image).first;
}

void VGlyphFont::WritePiece(Page& page, const VPixelRect& area, int column)
{
    const bool keyed = Style() == FontStyle::Keyed;
    // Index 0 is empty coverage. It is set at each write because the style can change between
    // them.
    m_scratch.GetPalette()[0] = keyed ? kKeyColour : VBgra{};
    if (!page.texture) {
        // Blank, in the palette of what is written into it, which lets the device keep it grey.
        VDib blank(kPageSize, kPageSize, 8);
        blank.GetPalette() = m_scratch.GetPalette();
        page.texture = Owner()->CreateTexture({}, blank, keyed ? TextureFlag::kColourKey : 0);
    }
    Owner()->UploadImagePart(page.texture, m_scratch, {column, 0, area.width, area.height}, area.x, area.y);
}

const VGlyphFont::CacheEntry& VGlyphFont::GetStringImage(VRenderView& view, std::string_view text)
{
    const Look look = CurrentLook();
    MakeKey(look, text, m_key);
    if (const auto cached = m_images.find(m_key); cached != m_images.end())
        return *cached;

    const int width = RenderString(text, look);
    // Room is made in two steps: the reset drops the strings that are not queued, and if the
    // queued ones still leave too little, they are drawn and everything goes.
    if (width > FreeColumns()) {
        ResetCache();
        RenderString(text, look); // The reset has used the scratch image.
    }
    if (width > FreeColumns()) {
        DrawPending(view); // What is queued fills the pages by itself.
        ClearCache();
    }
    return PlaceImage(m_key, look, width);
}

/// Starts again with only the strings that are waiting to be drawn.
void VGlyphFont::ResetCache()
{
    // The requests still point into the old map, and key and text are read from there, so it must
    // live until each request has its new entry.
    const NameMap<StringImage> oldImages = std::exchange(m_images, {});
    ClearCache();
    for (GlyphDrawRequest& request : m_pending) {
        const std::string& key = request.string->first;
        const Look& look = request.string->second.look;
        // A string that is queued twice is placed once.
        const auto placed = m_images.find(key);
        request.string =
            placed != m_images.end() ? &*placed : &PlaceImage(key, look, RenderString(TextOf(*request.string), look));
    }
}

void VGlyphFont::ClearCache()
{
    m_images.clear();
    m_usedColumns = 0;
    for (Page& page : m_pages) {
        if (page.texture)
            Owner()->ReleaseTexture(page.texture);
        // A texture of 0 makes WritePiece create the page anew.
        page = {};
    }
}

void VGlyphFont::ReleaseCache()
{
    m_pending.clear();
    ClearCache();
}

// Drawing

float VGlyphFont::DrawString(VRenderView& view, float x, float y, std::string_view text, uint32_t flags,
                             uint32_t colour)
{
    if (!m_glyphs)
        return 0;
    const CacheEntry& string = GetStringImage(view, text);
    // Flushing leaves m_images alone, so the entry fetched above remains valid.
    if (m_pending.size() == kMaxPending)
        Flush(view);
    m_pending.push_back({&string, {x, y}, flags, colour});
    return static_cast<float>(string.second.width) * Scale();
}

void VGlyphFont::Flush(VRenderView& view)
{
    DrawPending(view);
    VFontBase::Flush(view);
}

void VGlyphFont::DrawPending(VRenderView& view)
{
    // Scale and view are not queued: a change of scale before the flush applies to all waiting
    // strings.
    const float scale = GetScale(&view);
    for (const GlyphDrawRequest& request : m_pending) {
        const StringImage& image = request.string->second;
        Vec2 pen = request.position;
        for (int done = 0; done < image.width;) {
            const auto [page, area] = PieceOf(image, done);
            const Vec2 size = Vec2{static_cast<float>(area.width), static_cast<float>(area.height)} * scale;
            DrawQuad(view, m_pages[page].texture,
                     TexturePart(area.x, area.y, area.width, area.height, kPageSize, kPageSize),
                     {pen.x, pen.y, size.x, size.y}, request.flags, request.colour);
            // Joins the pieces of a string that runs over the end of a row: 5 columns at scale 2
            // move the pen by 10.
            pen.x += size.x;
            done += area.width;
        }
    }
    m_pending.clear();
}
