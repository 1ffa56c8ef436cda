// A label: the window's text, drawn with emoticons at the window's top-left corner.
#pragma once

#include "ui/render/text_style.h"
#include "ui/wnd.h"

class FrStatic : public FrWnd {
    DECLARE_CLASS(FrStatic, FrWnd);

public:
    void CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent);

    void SetColor(uint32_t colour) { m_colour = colour; }
    uint32_t GetColor() const { return m_colour; }
    /// In screen pixels.
    void SetClipRect(const std::optional<Rect>& clip) { m_clip = clip; }

    void Draw() override;

private:
    uint32_t m_colour = 0xFF808080;
    uint32_t m_shadowColour = 0xFFFFFFFF;
    FrTextStyle m_textStyle = FrTextStyle::Plain;
    FrAlign m_align = FrAlign::Left; ///< about the window's left edge, whatever its width
    std::optional<Rect> m_clip;
};
