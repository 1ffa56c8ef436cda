// The picture font in which screens write amounts and room numbers. It has the digits and "ym%-.?/:,".
#pragma once

#include "engine/core/fonts/grid_font.h"
#include "ui/render/text_style.h"

class DigitFont {
public:
    DigitFont();

    /// `spacing` is the gap between two characters. Those that the font lacks are blank.
    void Draw(VRenderView& view, Vec2 position, std::string_view text, float spacing, FrAlign align, float scale,
              uint32_t colour);

private:
    float Measure(const VRenderView& view, std::string_view text, float spacing) const;

    std::unique_ptr<VFont> m_font;
};
