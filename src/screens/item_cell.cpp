/*
 * Looks up the pictures for item cells and speech bubbles by name and draws them at a given
 * corner. Both structs hold plain pointers and free nothing. Load comes before drawing, since a
 * struct that was not loaded holds only null pictures.
 */
#include "screens/item_cell.h"

#include "base/format.h"
#include "ui/controls/control_metrics.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr float kPressedShift = 3;

} // namespace

ItemCellImages ItemCellImages::Load(const FrManager& manager)
{
    constexpr std::string_view kPack = "NEW_SHOP";
    return {
        .normal = manager.GetImage(kPack, "item_base02"),
        .selected = manager.GetImage(kPack, "item_base02_click"),
        .empty = manager.GetImage(kPack, "item_base02_empty"),
    };
}

float DrawItemCell(FrRenderer& renderer, const ItemCellImages& images, Vec2 corner, ItemCellState state)
{
    switch (state) {
    case ItemCellState::Empty: renderer.DrawImageAt(images.empty, corner); return 0;
    case ItemCellState::Normal: renderer.DrawImageAt(images.normal, corner); return 0;
    case ItemCellState::Selected: renderer.DrawImageAt(images.selected, corner); return kPressedShift;
    }
    // Reached only by a value outside the enum: nothing is drawn and the content does not move.
    return 0;
}

BubblePicture BubblePicture::Load(const FrManager& manager, std::string_view pack, std::string_view nameFormat)
{
    // The format must take one integer: "npc_tip%02d" gives npc_tip01 for the top.
    return {
        .top = manager.GetImage(pack, FormatText(nameFormat, 1)),
        .middle = manager.GetImage(pack, FormatText(nameFormat, 2)),
        .bottom = manager.GetImage(pack, FormatText(nameFormat, 3)),
    };
}

void BubblePicture::Draw(FrRenderer& renderer, Vec2 corner, float middleHeight) const
{
    // The corner is a copy that moves down past each piece. From y = 100, a top 20 high and a
    // middle height of 50 put the middle at 120 and the bottom at 170; without a top they move up
    // to 100 and 150.
    if (top) {
        renderer.DrawImageAt(top, corner);
        corner.y += ImageSize(top).y;
    }
    if (middle) {
        renderer.DrawImage(middle, {corner.x, corner.y, ImageSize(middle).x, middleHeight});
        corner.y += middleHeight;
    }
    if (bottom)
        renderer.DrawImageAt(bottom, corner);
}
