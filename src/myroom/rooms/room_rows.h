// What the lists of my room's rooms do alike: a page of at least eight rows with the filled ones first, and the small
// icons that rows draw and that clicks hit.
#pragma once

#include "engine/core/images/dib.h"
#include "myroom/myroom_main.h"
#include "screens/item_cell.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_rows.h"
#include "ui/controls/scroll_bar.h"

/// Every list of my room shows at least this many rows.
constexpr size_t kRoomListPage = 8;

/// Adds empty rows up to a page, and puts the filled rows before the empty ones, keeping their order.
void PadRoomList(FrListBox& list);
/// Removes one empty row, if there is one.
void DropEmptyRow(FrListBox& list);

/// A picture of a pack, placed relative to a row's corner, at its own size.
RowIcon LoadRowIcon(const FrManager& manager, std::string_view pack, std::string_view name, Vec2 place);
/// The icon's rectangle on the screen for the row; `shift` is how far a pressed row moves its content.
Rect RowIconRect(const RowIcon& icon, const FrListItem& row, Vec2 shift = {});
/// Bright while the pointer lies on it in the hovered row, else a little faded.
void DrawRowIcon(const FrWnd& list, const RowIcon& icon, const FrListItem& row, Vec2 shift = {});
bool IsOnRowIcon(const FrWnd& list, const RowIcon& icon, const FrListItem& row);

/// The row's ground: empty, filled or chosen. Returns how far a chosen row moves its content right and down.
float DrawRowGround(const FrListBox& list, const ItemCellImages& cells, const FrListItem& row, bool filled);

/// The owned thing that a row of a part or skin list stands for; null for an empty row or none.
inline const OwnedItemRecord* OwnedOf(const FrListItem* row)
{
    return row ? row->data.AsPointer<const OwnedItemRecord>() : nullptr;
}

/// A list reports a press without its row: the row is the one under the pointer.
template <class Table, class Piece>
void OnRowPresses(Table& on, std::string_view list, Piece* piece, void (Piece::*left)(FrListBox&, FrListItem&),
                  void (Piece::*right)(FrListBox&, FrListItem&))
{
    on.Press(list, [piece, left](FrListBox& box) {
        if (FrListItem* row = box.GetHoveredItem())
            (piece->*left)(box, *row);
    });
    on.RightPress(list, [piece, right](FrListBox& box) {
        if (FrListItem* row = box.GetHoveredItem())
            (piece->*right)(box, *row);
    });
}

/// A new category starts at the top of the list, which takes the keys.
void RewindList(FrListBox* list);

/// The category entry's text, empty when none is chosen.
std::string_view SelectedCategory(const FrWnd* category);

/// A text for a row, in the room's bold style.
void DrawRowText(const FrWnd& list, Vec2 at, FrAlign align, std::string_view text, uint32_t colour, bool bold);
