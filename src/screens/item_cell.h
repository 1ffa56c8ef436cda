// The ground of a cell in the item lists of the shop and my room, and the speech bubble drawn from three pieces.
#pragma once

#include "engine/core/draw2d/rect.h"

#include <string_view>

class FrManager;
class FrRenderer;
class VDib;

/// "item_base02" and its pressed and empty forms, from the pack "NEW_SHOP".
struct ItemCellImages {
    const VDib* normal = nullptr;
    const VDib* selected = nullptr;
    const VDib* empty = nullptr;

    static ItemCellImages Load(const FrManager& manager);
};

enum class ItemCellState { Empty, Normal, Selected };

/// The cell's ground at its own size. Returns how far the cell's content moves right and down: a chosen cell looks
/// pressed.
float DrawItemCell(FrRenderer& renderer, const ItemCellImages& images, Vec2 corner, ItemCellState state);

/// A speech bubble of three pictures: a top at its own size, a middle stretched to a height, a bottom at its own size.
struct BubblePicture {
    const VDib* top = nullptr;
    const VDib* middle = nullptr;
    const VDib* bottom = nullptr;

    /// `nameFormat` numbers the three pieces from 1: "npc_tip%02d".
    static BubblePicture Load(const FrManager& manager, std::string_view pack, std::string_view nameFormat);

    /// A missing piece takes no room.
    void Draw(FrRenderer& renderer, Vec2 corner, float middleHeight) const;
};
