// Keeps the UI's images on one shared texture, so that a screen's images are drawn without changing the texture between
// them: the driver keeps a record of every change of texture in a frame until it has drawn the frame. The texture is
// cut into pages. Images are packed onto the current page; when that is full, the next page is emptied and takes over.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

class VDib;

/// Where an image lies, in texels of the atlas's texture.
struct FrAtlasEntry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int page = 0;
    int texture = 0;
};

/// The cells of one page that are taken.
class FrAtlasGrid {
public:
    static constexpr int kPageSize = 256;
    static constexpr int kCellSize = 4;

    /// Takes the first free block, top row first, that holds this many texels (1 to kPageSize each way).
    std::optional<FrAtlasEntry> Allocate(int width, int height);
    void Clear() { m_rows = {}; }

private:
    static constexpr int kCells = kPageSize / kCellSize;
    static_assert(kCells == 64, "a row of cells is one 64-bit word");

    std::array<uint64_t, kCells> m_rows{};
};

class FrTextureAtlas {
public:
    static constexpr int kPageCount = 8;
    /// Pages to a row of the texture.
    static constexpr int kPagesAcross = 4;
    static constexpr int kTextureWidth = kPagesAcross * FrAtlasGrid::kPageSize;
    static constexpr int kTextureHeight = kPageCount / kPagesAcross * FrAtlasGrid::kPageSize;

    FrTextureAtlas();
    ~FrTextureAtlas();
    FrTextureAtlas(const FrTextureAtlas&) = delete;
    FrTextureAtlas& operator=(const FrTextureAtlas&) = delete;

    /// An entry is good until the next Add.
    const FrAtlasEntry* Find(const VDib& image) const;
    /// Copies the image onto a page, making its pixels ready first; a picture that can decode them again lets go of
    /// them once they are on the page. Null when it is empty or larger than a page.
    const FrAtlasEntry* Add(const VDib& image);
    void Clear();

private:
    void EvictPage(int page);

    int m_texture = 0;  ///< 0 until an image is first added
    FrAtlasGrid m_grid; ///< of the current page
    int m_currentPage = 0;
    std::unordered_map<uint64_t, FrAtlasEntry> m_entries; ///< by the image's serial number
};
