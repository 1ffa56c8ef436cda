/*
 * Packs small pictures onto pages of at most 256 by 256 pixels and remembers by name where each
 * one lies. AddAtlasEntries lays out a page, copies its pictures in, makes one texture of it and
 * registers a placement for each, then goes on with what was left over. Ownership runs from
 * placement to page to texture, while the shared table holds only weak references, so the last
 * placement to go releases the page's texture.
 */
#include "engine/model/file/model_texture_atlas.h"

#include "base/name_map.h"
#include "engine/core/draw2d/rect.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/file/model_kind.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int kLargestSide = 256;

struct PageSize {
    int width;
    int height;
};

/// A page shrinks along this list until the next size would not hold its pictures.
constexpr PageSize kPageSizes[] = {
    {kLargestSide, kLargestSide}, {256, 128}, {128, 128}, {128, 64}, {64, 128}, {64, 64}, {32, 64}, {32, 32}};

/// Hands out places on one page, each from the smallest free rectangle that holds it.
class VAtlasPacker {
public:
    explicit VAtlasPacker(PageSize size) : m_free{{0, 0, size.width, size.height}} {}

    // Gives nothing when no single free rectangle holds the picture, even if their areas together
    // would. A 64 by 32 picture on an empty 256 by 256 page lands at 0, 0 and leaves 192 by 256 to
    // its right and 64 by 224 below it.
    std::optional<VPixelRect> Place(int width, int height)
    {
        const auto room = FindRoom(width, height);
        if (room == m_free.end())
            return std::nullopt;

        // The room is cut across its longer side. What remains beside the picture becomes a rectangle of its own.
        const VPixelRect whole = *room;
        const bool isWide = whole.width >= whole.height;
        const VPixelRect right = {whole.x + width, whole.y, whole.width - width, isWide ? whole.height : height};
        const VPixelRect below = {whole.x, whole.y + height, isWide ? width : whole.width, whole.height - height};
        *room = isWide ? right : below;
        // The reused slot may end up with no area, and then FindRoom passes it over for any
        // picture with pixels. The insertion invalidates `room`, so it must not be used
        // afterwards.
        if (const VPixelRect& beside = isWide ? below : right; Area(beside) > 0)
            m_free.insert(room + 1, beside);
        return VPixelRect{whole.x, whole.y, width, height};
    }

private:
    static int Area(const VPixelRect& rect) { return rect.width * rect.height; }

    std::vector<VPixelRect>::iterator FindRoom(int width, int height)
    {
        auto best = m_free.end();
        for (auto room = m_free.begin(); room != m_free.end(); ++room)
            if (room->width >= width && room->height >= height && (best == m_free.end() || Area(*room) < Area(*best)))
                best = room;
        return best;
    }

    std::vector<VPixelRect> m_free;
};

struct PageLayout {
    PageSize size;
    std::vector<size_t> placed; ///< numbers of pictures
    // Runs parallel to `placed`: places[i] belongs to picture placed[i].
    std::vector<VPixelRect> places;
    std::vector<size_t> leftOver;
};

PageLayout LayOut(PageSize size, std::span<const AtlasImage> images, std::span<const size_t> numbers)
{
    PageLayout layout = {size};
    VAtlasPacker packer(size);
    // A picture that finds no room does not end the loop, since a smaller one after it may still
    // fit.
    for (const size_t number : numbers) {
        const VDib& image = *images[number].image;
        const std::optional<VPixelRect> place = packer.Place(image.Width(), image.Height());
        (place ? layout.placed : layout.leftOver).push_back(number);
        if (place)
            layout.places.push_back(*place);
    }
    return layout;
}

/// As many of the pictures as the largest page takes, on the smallest page that takes the same.
PageLayout LayOutNextPage(std::span<const AtlasImage> images, std::span<const size_t> numbers)
{
    PageLayout layout = LayOut(kPageSizes[0], images, numbers);
    for (const PageSize size : std::span(kPageSizes).subspan(1)) {
        // Only the pictures already placed are tried again, so the left-over list of the largest
        // page stays as it is. When all of them fit, they were placed in the same order, and the
        // new places match `layout.placed` by index.
        PageLayout smaller = LayOut(size, images, layout.placed);
        if (!smaller.leftOver.empty())
            break;
        layout.size = size;
        layout.places = std::move(smaller.places);
    }
    return layout;
}

// Goes through single pixels because a picture may have another depth than the 24-bit page.
void CopyInto(VDib& page, const VDib& image, const VPixelRect& place)
{
    for (int y = 0; y < place.height; ++y) {
        for (int x = 0; x < place.width; ++x) {
            const VBgra pixel = image.GetPixelRGB(x, y);
            page.SetPixel24(place.x + x, place.y + y, pixel.red, pixel.green, pixel.blue);
        }
    }
}

/// Owns a page's texture.
class Page {
public:
    Page(VResourceManager& resources, const VDib& picture)
        : m_resources(resources), m_texture(resources.CreateTexture({}, picture))
    {
    }
    // A copy would release the same texture a second time.
    Page(const Page&) = delete;
    ~Page() { m_resources.ReleaseTexture(m_texture); }

    int Texture() const { return m_texture; }

private:
    VResourceManager& m_resources;
    int m_texture;
};

// Adds the hold on the page. Holders see just a VAtlasEntry, but the shared pointer was made for a
// Placement and destroys it as one, so the base needs no virtual destructor.
struct Placement : VAtlasEntry {
    std::shared_ptr<const Page> page;
};

NameMap<std::weak_ptr<const VAtlasEntry>>& AtlasTable()
{
    static NameMap<std::weak_ptr<const VAtlasEntry>> table;
    return table;
}

std::shared_ptr<const VAtlasEntry> AddAtlasEntry(std::string_view name, const std::shared_ptr<const Page>& page,
                                                 PageSize size, const VPixelRect& place)
{
    const Rect part = TexturePart(place.x, place.y, place.width, place.height, size.width, size.height);
    auto entry =
        std::make_shared<Placement>(Placement{{page->Texture(), {part.x, part.y, part.width, part.height}}, page});
    // Replaces an earlier entry of that name. Whoever still holds the earlier one keeps it and its
    // page.
    AtlasTable()[std::string(WithoutFirstFolder(name))] = entry;
    return entry;
}

} // namespace

bool SharesAtlasPage(const VDib& image)
{
    // 256 by 128 passes, 256 by 256 would fill a page alone, and 300 by 10 is too wide for any.
    return std::max(image.Width(), image.Height()) <= kLargestSide &&
           std::min(image.Width(), image.Height()) < kLargestSide;
}

std::shared_ptr<const VAtlasEntry> FindAtlasEntry(std::string_view name)
{
    const auto* const entry = FindValue(AtlasTable(), WithoutFirstFolder(name));
    // An entry that nobody holds any more stays in the table, but locking it gives null.
    return entry ? entry->lock() : nullptr;
}

std::vector<std::shared_ptr<const VAtlasEntry>> AddAtlasEntries(VResourceManager& resources,
                                                                std::span<const AtlasImage> images)
{
    std::vector<std::shared_ptr<const VAtlasEntry>> entries(images.size());
    std::vector<size_t> waiting(images.size());
    std::iota(waiting.begin(), waiting.end(), 0);

    // Ends only if each round places a picture. An empty largest page takes the first one waiting
    // as long as no side is over 256, so callers must check SharesAtlasPage beforehand.
    while (!waiting.empty()) {
        PageLayout layout = LayOutNextPage(images, waiting);
        VDib picture(layout.size.width, layout.size.height, 24);
        for (size_t i = 0; i < layout.placed.size(); ++i)
            CopyInto(picture, *images[layout.placed[i]].image, layout.places[i]);

        const auto page = std::make_shared<const Page>(resources, picture);
        for (size_t i = 0; i < layout.placed.size(); ++i) {
            const size_t number = layout.placed[i];
            // Stored by picture number, so the result follows the order of `images` whichever page
            // a picture went to.
            entries[number] = AddAtlasEntry(images[number].name, page, layout.size, layout.places[i]);
        }
        waiting = std::move(layout.leftOver);
    }
    return entries;
}
