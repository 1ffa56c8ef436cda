/*
 * Keeps the filled and empty rows of a room's list in order and draws what the rows share: ground,
 * text and small icons. A row counts as filled when it carries data. LoadRowIcon fixes an icon's
 * place once, and both drawing and hit testing derive the screen rectangle from it through
 * RowIconRect, so that what is seen and what is clicked agree.
 */
#include "myroom/rooms/room_rows.h"

#include "ui/controls/text_button.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr uint32_t kIconPointed = 0xffffffff;
constexpr uint32_t kIconResting = 0xc0ffffff;

bool IsFilled(const FrListItem& row)
{
    return !row.data.IsEmpty();
}

} // namespace

void PadRoomList(FrListBox& list)
{
    // Three filled rows get five empty ones; a list of ten gets none.
    while (list.GetItems().size() < kRoomListPage)
        list.AddItem({});
    list.InsertItems([](const FrListItem& a, const FrListItem& b) { return IsFilled(a) && !IsFilled(b); });
}

void DropEmptyRow(FrListBox& list)
{
    const auto& rows = list.GetItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!IsFilled(*rows[i])) {
            // Removing shifts the rows behind it, so the loop must end here instead of going on
            // with its index.
            list.RemoveItem(i);
            return;
        }
    }
}

RowIcon LoadRowIcon(const FrManager& manager, std::string_view pack, std::string_view name, Vec2 place)
{
    RowIcon icon;
    icon.image = manager.GetImage(pack, name);
    icon.place = {place.x, place.y, 0, 0};
    // Without a picture the place keeps a zero size, and IsOnRowIcon and DrawRowIcon both skip the
    // icon.
    if (icon.image) {
        icon.place.width = static_cast<float>(icon.image->Width());
        icon.place.height = static_cast<float>(icon.image->Height());
    }
    return icon;
}

Rect RowIconRect(const RowIcon& icon, const FrListItem& row, Vec2 shift)
{
    return icon.place.Moved(row.Position() + shift);
}

bool IsOnRowIcon(const FrWnd& list, const RowIcon& icon, const FrListItem& row)
{
    // This tests the unshifted rectangle, so an icon drawn with a shift is still hit at its
    // resting place.
    return icon.image && RowIconRect(icon, row).Contains(list.GetManager().GetPointer());
}

void DrawRowIcon(const FrWnd& list, const RowIcon& icon, const FrListItem& row, Vec2 shift)
{
    if (!icon.image)
        return;
    const Rect place = RowIconRect(icon, row, shift);
    const bool pointed = row.hovered && place.Contains(list.GetManager().GetPointer());
    list.GetRenderer().DrawImageAt(icon.image, place.Position(), pointed ? kIconPointed : kIconResting);
}

float DrawRowGround(const FrListBox& list, const ItemCellImages& cells, const FrListItem& row, bool filled)
{
    const ItemCellState state = !filled        ? ItemCellState::Empty
                                : row.selected ? ItemCellState::Selected
                                               : ItemCellState::Normal;
    return DrawItemCell(list.GetRenderer(), cells, row.Position(), state);
}

void RewindList(FrListBox* list)
{
    if (list) {
        list->SetFocus();
        list->GetScrollBar().Reset();
    }
}

std::string_view SelectedCategory(const FrWnd* category)
{
    const auto* button = dynamic_cast<const FrTextButton*>(category);
    const std::string* text = button ? button->GetSelectedData() : nullptr;
    // The view borrows the button's string, so use it at once and do not store it.
    return text ? std::string_view(*text) : std::string_view{};
}

void DrawRowText(const FrWnd& list, Vec2 at, FrAlign align, std::string_view text, uint32_t colour, bool bold)
{
    FrRenderer& renderer = list.GetRenderer();
    // The mask cuts the second colour's alpha to at most 0x40: 0xffff0000 becomes 0x40ff0000.
    renderer.SetColors(colour, colour & 0x40ffffff);
    renderer.SetStyle(bold ? FrTextStyle::Embossed : FrTextStyle::Plain);
    renderer.DrawText(at, align, text);
    // The style stays set in the renderer, so it goes back to plain for whatever draws next.
    renderer.SetStyle(FrTextStyle::Plain);
}
