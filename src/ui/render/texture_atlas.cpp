/*
 * Packs images into the pages of one texture and remembers each place by the image's serial
 * number. Add asks the grid for a free block, moves on to the next page when there is none,
 * uploads the pixels and records the entry that Find later returns. The grid describes the current
 * page alone, so changing the page and clearing the grid belong together.
 */
#include "ui/render/texture_atlas.h"

#include "engine/core/devices/texture_flags.h"
#include "engine/core/resources/resource_manager.h"

namespace {

constexpr int kPageDepth = 32;

VDib WithAlphaChannel(const VDib& image)
{
    VDib converted(image.Width(), image.Height(), kPageDepth);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            converted.SetPixel32(x, y, image.GetPixelRGB(x, y));
    }
    return converted;
}

int CreateBlankTexture()
{
    const VDib blank(FrTextureAtlas::kTextureWidth, FrTextureAtlas::kTextureHeight, kPageDepth);
    return Resources().CreateTexture({}, blank, TextureFlag::kFullDetail);
}

void Upload(const VDib& image, const FrAtlasEntry& place)
{
    const VPixelEdges target{place.x, place.y, place.x + place.width, place.y + place.height};
    if (image.BitsPerPixel() == kPageDepth)
        Resources().UploadImage(place.texture, image, target);
    else
        Resources().UploadImage(place.texture, WithAlphaChannel(image), target);
}

} // namespace

std::optional<FrAtlasEntry> FrAtlasGrid::Allocate(int width, int height)
{
    // Rounds up to whole cells: a width of 10 takes (10 + 3) / 4 = 3 cells.
    const int columns = (width + kCellSize - 1) / kCellSize;
    const int rows = (height + kCellSize - 1) / kCellSize;
    // One set bit per column, from the lowest up: 3 columns give binary 111. A full row of 64
    // shifts by 0, while 0 columns would shift by 64, which C++ leaves undefined, so the width
    // must be at least 1.
    const uint64_t span = ~uint64_t{0} >> (kCells - columns);

    for (int top = 0; top + rows <= kCells; ++top) {
        uint64_t taken = 0;
        // Merges the rows of the candidate block, so that a clear bit means a column free in every
        // one of them and a single mask test covers the whole block.
        for (int row = top; row < top + rows; ++row)
            taken |= m_rows[row];
        for (int left = 0; left + columns <= kCells; ++left) {
            if (taken & (span << left))
                continue;
            for (int row = top; row < top + rows; ++row)
                m_rows[row] |= span << left;
            // Counted from the page's own corner; Add shifts the place to the page's position on
            // the texture.
            return FrAtlasEntry{.x = left * kCellSize, .y = top * kCellSize, .width = width, .height = height};
        }
    }
    return std::nullopt;
}

FrTextureAtlas::FrTextureAtlas() = default;

FrTextureAtlas::~FrTextureAtlas()
{
    if (m_texture)
        Resources().ReleaseTexture(m_texture);
}

const FrAtlasEntry* FrTextureAtlas::Find(const VDib& image) const
{
    const auto entry = m_entries.find(image.Serial());
    return entry != m_entries.end() ? &entry->second : nullptr;
}

const FrAtlasEntry* FrTextureAtlas::Add(const VDib& constImage)
{
    // The pixels are a cache behind the picture that is drawn: filling and emptying it changes nothing shown.
    auto& image = const_cast<VDib&>(constImage);
    // The size is tested first, so an image too large for a page is not prepared at all.
    if (image.Width() > FrAtlasGrid::kPageSize || image.Height() > FrAtlasGrid::kPageSize || !image.Prepare())
        return nullptr;

    std::optional<FrAtlasEntry> place = m_grid.Allocate(image.Width(), image.Height());
    if (!place) {
        // Pages are reused in turn, 7 being followed by 0. Once the page is emptied, the second
        // attempt finds room, since the image is no larger than a page.
        m_currentPage = (m_currentPage + 1) % kPageCount;
        EvictPage(m_currentPage);
        place = m_grid.Allocate(image.Width(), image.Height());
    }
    if (!m_texture)
        m_texture = CreateBlankTexture();
    // Page 5 lies in column 1 of row 1, which adds 256 to both x and y.
    place->x += m_currentPage % kPagesAcross * FrAtlasGrid::kPageSize;
    place->y += m_currentPage / kPagesAcross * FrAtlasGrid::kPageSize;
    place->page = m_currentPage;
    place->texture = m_texture;
    Upload(image, *place);
    // Must follow the upload, which still reads the pixels.
    image.ReleasePixels();
    return &(m_entries[image.Serial()] = *place);
}

void FrTextureAtlas::EvictPage(int page)
{
    m_grid.Clear();
    // Forgetting the entries makes Find miss these images, so that no caller draws from a block
    // that a newer image has overwritten.
    std::erase_if(m_entries, [page](const auto& entry) { return entry.second.page == page; });
}

void FrTextureAtlas::Clear()
{
    // The texture is kept for the next Add. Its old pixels may stay, as no entry refers to them
    // any more.
    m_grid.Clear();
    m_currentPage = 0;
    m_entries.clear();
}
