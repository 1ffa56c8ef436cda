// The font of digits and labels: pictures cut into equal cells, each as wide as what is painted in it.
#pragma once

#include "engine/core/fonts/font_base.h"

#include <string>
#include <vector>

struct VPixelRect;

struct FontDescription {
    std::vector<std::string> pageNames;
    int cellWidth = 0;
    int cellHeight = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    std::string characters; ///< What each cell shows: row by row, page after page.
};

class VFont : public VFontBase {
public:
    ~VFont() override;

    /// Builds the font afresh and tells its page count. The cells of a missing page are blank and have no width.
    int Create(FontDescription description);
    void Release();

    /// Draws one cell and tells its advance. A cell that does not exist has none.
    float DrawCell(VRenderView& view, float x, float y, int cell, uint32_t flags = 0, uint32_t colour = kWhite) const;
    float CellWidth(const VRenderView* view, int cell) const;

    /// Characters that the font lacks are skipped, but for a space, which is half a cell.
    float DrawString(VRenderView& view, float x, float y, std::string_view text, uint32_t flags,
                     uint32_t colour) override;
    float MeasureString(const VRenderView* view, std::string_view text) const override;

private:
    void LoadPage(std::string_view name);
    VPixelRect CellArea(int cell) const;
    bool HasCell(int cell) const { return cell >= 0 && cell < static_cast<int>(m_widths.size()); }
    int CellOf(char character) const;
    float AdvanceOf(char character) const;

    FontDescription m_description;
    int m_columns = 0;
    int m_cellsPerPage = 0;
    std::vector<int> m_pageTextures;
    std::vector<float> m_widths;
};
