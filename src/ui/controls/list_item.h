// One row, or one cell, of a list box, as its owner draw sees it.
#pragma once

#include "base/message_arg.h"
#include "engine/core/draw2d/rect.h"

struct FrListItemBlock;

struct FrListItem {
    MessageArg data; ///< empty for a filler row; the number 0 is data like any other
    float x = 0.0f;  ///< the cell's corner on the screen, at the last draw
    float y = 0.0f;
    bool hovered = false;
    bool selected = false;
    int viewIndex = 0; ///< its place among the items drawn last, from 0
    /// Kept by the list's owner where it has one: a sorted list puts a smaller key first, and asks the owner's order
    /// only between equal keys, so that a sort reads the rows' records only on a tie. Read when the item is sorted in.
    uint64_t orderKey = 0;

    Vec2 Position() const { return {x, y}; }

private:
    friend class FrListItems;
    FrListItemBlock* m_block = nullptr; ///< where the list that holds it keeps it
};
