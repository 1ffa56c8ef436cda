/*
 * Draws text from pages of equal cells, at once and without a queue. Create loads the pages in
 * order, and LoadPage gives each one texture entry and m_cellsPerPage widths, even when it fails,
 * so a cell number leads to its page by division and to its width by index. A character's place in
 * the description is its cell number.
 */
#include "engine/core/fonts/grid_font.h"

#include "engine/core/resources/resource_manager.h"

#include <algorithm>

namespace {

bool IsPainted(const VDib& page, int x, int y)
{
    // A pixel has to exceed this: (60, 60, 30) averages 50 and still counts as background. At 8
    // bits the byte itself is compared, not its palette colour.
    constexpr int kBrightestBackground = 50;
    const uint8_t* pixel = page.PixelAt(x, y);
    return (page.BitsPerPixel() == 8 ? pixel[0] : (pixel[0] + pixel[1] + pixel[2]) / 3) > kBrightestBackground;
}

/// The offset of the rightmost painted column. A page may be smaller than its description says.
int MeasureCell(const VDib& page, const VPixelRect& cell)
{
    const int columns = std::min(cell.width, page.Width() - cell.x);
    int width = 0;
    for (int y = cell.y; y < std::min(cell.y + cell.height, page.Height()); ++y) {
        // Starts right of the widest column so far, so later rows look only at what could widen
        // the cell. Paint up to column 7 gives 7, and a blank cell gives 0.
        for (int offset = width + 1; offset < columns; ++offset) {
            if (IsPainted(page, cell.x + offset, y))
                width = offset;
        }
    }
    return width;
}

} // namespace

VFont::~VFont()
{
    Release();
}

int VFont::Create(FontDescription description)
{
    Release();
    m_description = std::move(description);
    // A cell size of zero would divide by zero below. With no widths left, HasCell refuses each
    // cell.
    if (m_description.cellWidth <= 0 || m_description.cellHeight <= 0)
        return 0;
    m_columns = m_description.pageWidth / m_description.cellWidth;
    // Only whole cells count: a page of 256 by 128 with cells of 32 by 32 has 8 columns and 32
    // cells.
    m_cellsPerPage = m_columns * (m_description.pageHeight / m_description.cellHeight);
    for (const std::string& name : m_description.pageNames)
        LoadPage(name);
    return static_cast<int>(m_pageTextures.size());
}

void VFont::LoadPage(std::string_view name)
{
    const std::unique_ptr<VDib> page = Owner()->LoadImage(name);
    const bool loaded = page && page->Prepare();
    m_pageTextures.push_back(loaded ? Owner()->LoadTexture(name) : 0);
    for (int cell = 0; cell < m_cellsPerPage; ++cell)
        m_widths.push_back(loaded ? static_cast<float>(MeasureCell(*page, CellArea(cell))) : 0);
}

void VFont::Release()
{
    for (const int texture : m_pageTextures) {
        if (texture)
            Owner()->ReleaseTexture(texture);
    }
    m_pageTextures.clear();
    m_widths.clear();
}

VPixelRect VFont::CellArea(int cell) const
{
    const int onPage = cell % m_cellsPerPage;
    const int width = m_description.cellWidth;
    const int height = m_description.cellHeight;
    // With 8 columns, 32 cells a page and cells of 32 by 32, cell 42 is number 10 on its page:
    // column 2 of row 1, at (64, 32).
    return {onPage % m_columns * width, onPage / m_columns * height, width, height};
}

float VFont::DrawCell(VRenderView& view, float x, float y, int cell, uint32_t flags, uint32_t colour) const
{
    if (!HasCell(cell))
        return 0;
    const int texture = m_pageTextures[cell / m_cellsPerPage];
    if (!texture)
        return 0; // a blank cell of a page that did not load, and not a plain quad
    const float scale = GetScale(&view);
    const VPixelRect area = CellArea(cell);
    // The whole cell is drawn, whatever its measured width, so the next one may overlap its empty
    // right side.
    DrawQuad(view, texture,
             TexturePart(area.x, area.y, area.width, area.height, m_description.pageWidth, m_description.pageHeight),
             {x, y, scale * static_cast<float>(area.width), scale * static_cast<float>(area.height)}, flags, colour);
    return CellWidth(&view, cell);
}

float VFont::CellWidth(const VRenderView* view, int cell) const
{
    return HasCell(cell) ? GetScale(view) * m_widths[cell] : 0;
}

int VFont::CellOf(char character) const
{
    // A character listed twice uses its first cell.
    const size_t cell = m_description.characters.find(character);
    return cell == std::string::npos ? -1 : static_cast<int>(cell);
}

float VFont::AdvanceOf(char character) const
{
    if (const int cell = CellOf(character); HasCell(cell))
        return m_widths[cell];
    return character == ' ' ? static_cast<float>(m_description.cellWidth) * 0.5f : 0;
}

float VFont::DrawString(VRenderView& view, float x, float y, std::string_view text, uint32_t flags, uint32_t colour)
{
    float advance = 0;
    for (const char character : text) {
        DrawCell(view, x + advance, y, CellOf(character), flags, colour);
        // This does not use what DrawCell returns, which is 0 for a space without a cell.
        advance += GetScale(&view) * AdvanceOf(character);
    }
    return advance;
}

float VFont::MeasureString(const VRenderView* view, std::string_view text) const
{
    float width = 0;
    for (const char character : text)
        width += AdvanceOf(character);
    return width * GetScale(view);
}
