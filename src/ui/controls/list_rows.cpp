/*
 * Draws what list rows have in common: the ground of a chosen row, an image centred on a point,
 * and the colours and style set on the renderer before a row's text.
 */
#include "ui/controls/list_rows.h"

#include "base/color.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "ui/controls/control_metrics.h"
#include "ui/render/renderer.h"

#include <cmath>

void DrawSelectionBar(const FrListBox& list, const Rect& rect)
{
    constexpr uint32_t kLilac = 0x999B9DFF;
    VDrawRect(list.GetRenderer().GetView(), rect, 0, kLilac);
}

void DrawCentredImage(const FrListBox& list, const VDib* image, Vec2 centre)
{
    // Half of an odd size is cut to whole pixels: 15 wide moves left by 7.
    const Vec2 half = ImageSize(image) * 0.5f;
    list.GetRenderer().DrawImageAt(image, centre - Vec2{std::trunc(half.x), std::trunc(half.y)});
}

void SetRowPen(const FrWnd& list, bool highlighted, uint32_t colour)
{
    constexpr uint32_t kOutline = 0xFF808080;

    FrRenderer& renderer = list.GetRenderer();
    renderer.SetColors(highlighted ? kWhite : colour, highlighted ? kOutline : kWhite);
    renderer.SetStyle(highlighted ? FrTextStyle::Outlined : FrTextStyle::Plain);
}
