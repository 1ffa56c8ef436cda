/*
 * Fills, scrolls and draws a row of record cells, and keeps one of them chosen. Fill and
 * BindButton store the controls that the other methods work on, and those methods do nothing for a
 * control that is not there. The two buttons are switched on and off by how far the list can still
 * move, both on a click and when ShowChosen scrolls by itself.
 */
#include "shop/pages/chooser_strip.h"

#include "screens/item_icons.h"
#include "shop/pages/item_list.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"
#include "ui/ui.h"

#include <algorithm>

namespace {

constexpr uint32_t kNotOwnedTint = 0x99999999;
constexpr size_t kShownCells = 6;
constexpr size_t kChosenPlace = 2;
constexpr float kScrollPressSeconds = 0.1f;

} // namespace

void ChooserStrip::LoadPictures()
{
    const FrManager* manager = GetUIManager();
    m_hide = manager ? manager->GetImage("ITEMS", "hide") : nullptr;
    m_selectBar = manager ? manager->GetImage("NEW_SHOP", "select_bar") : nullptr;
}

void ChooserStrip::Fill(FrListBox& list, std::span<const ShopRow> rows)
{
    m_list = &list;
    list.Clear();
    for (const ShopRow row : rows)
        list.AddItem(MessageArg(row));
}

void ChooserStrip::BindButton(FrButton& button, bool forward, size_t records)
{
    (forward ? m_next : m_prev) = &button;
    button.SetRepeatDelay(kScrollPressSeconds);
    // The list starts at its beginning, so the back button starts disabled; with exactly six
    // records the forward one does too.
    button.Enable(forward && records > kShownCells);
}

void ChooserStrip::Scroll(bool forward)
{
    FrListBox* list = m_list;
    if (!list)
        return;
    // A step that does not move the list disables the pressed button; the opposite one is enabled
    // either way.
    const bool moved = list->Scroll(forward ? 1 : -1);
    if (FrButton* pressed = forward ? m_next : m_prev)
        pressed->Enable(moved);
    if (FrButton* other = forward ? m_prev : m_next)
        other->Enable(true);
}

bool ChooserStrip::ShowChosen(ItemTypeId id, size_t records)
{
    FrListBox* list = m_list;
    if (!list)
        return false;
    const auto& rows = list->GetItems();
    const auto found = std::ranges::find_if(rows, [id](const FrListItem* row) {
        const ItemBaseData* record = RecordOf(row);
        return record && record->id == id;
    });
    if (found == rows.end())
        return false;
    if (records != kShownCells) {
        const size_t index = static_cast<size_t>(found - rows.begin());
        // The cell moves to the third place unless the records run out first. Of 10 records, index
        // 5 needs min(3, 4) = 3 steps and index 9 needs min(7, 4) = 4; indexes 0 to 2 need none.
        const size_t scrolls = std::min(index > kChosenPlace ? index - kChosenPlace : 0,
                                        records > kShownCells ? records - kShownCells : 0);
        for (size_t step = 0; step < scrolls; ++step)
            if (!list->Scroll(1) && m_next)
                m_next->Enable(false);
        if (m_prev)
            m_prev->Enable(scrolls > 0);
    }
    Choose(**found);
    return true;
}

void ChooserStrip::Choose(FrListItem& row)
{
    FrListBox* list = m_list;
    if (!list)
        return;
    for (FrListItem* other : list->GetItems())
        if (other != &row && other->selected)
            list->Unselect(other);
    // A row already selected is not selected again.
    if (!row.selected)
        list->Select(&row, false);
}

void ChooserStrip::DrawCell(FrListBox& list, const FrListItem* row, const ItemIconMap& icons, bool owned,
                            const VDib* over) const
{
    if (!row)
        return;
    FrRenderer& renderer = list.GetRenderer();
    const ItemBaseData* record = RecordOf(row);
    if (!record) {
        renderer.DrawImageAt(m_hide, row->Position());
        return;
    }
    // The bar is drawn first, so the icon lies over it.
    if (row->selected)
        renderer.DrawImageAt(m_selectBar, row->Position() + m_selectBarOffset);
    renderer.DrawImageAt(icons.Find(record->id), row->Position(), owned ? 0xFFFFFFFF : kNotOwnedTint);
    renderer.DrawImageAt(over, row->Position());
}
