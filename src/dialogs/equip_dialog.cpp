/*
 * Moves items between a warehouse list of free copies and the round's item slots. SetEquippedItems
 * fills both lists, after which buttons and double clicks end in Equip or Unequip. These change
 * m_slots and keep m_freeCounts and the warehouse cells in step through AddToWarehouse and
 * TakeFromWarehouse. Slot cells hold just an index and are drawn from m_slots, so a move never has
 * to touch their data. Nothing is sent from here: the opener reads the slots once the dialog has
 * closed.
 */
#include "dialogs/equip_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/fonts/grid_font.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "task/actor_message.h"
#include "task/messages/actor_messages.h"
#include "task/messages/lobby_messages.h"
#include "ui/controls/button.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>

REGISTER_CLASS_WITH(FrEquipDlg, CGameInfo);

namespace {

constexpr ItemTypeId kEmptySlot = 0;
constexpr std::string_view kItemPack = "ITEMS";

// From a cell's corner.
constexpr Vec2 kWarehouseIcon{18, 11};
// The right end of the number, not its left: DrawCount subtracts the width of the text from it.
constexpr Vec2 kCountEnd{70, 45};
constexpr Vec2 kSlotIcon{4, 4};
constexpr Rect kSlotHighlight{0, 0, 50, 50};
constexpr uint32_t kSlotHighlightColour = 0x404040F0;

/// A cell that the player points at gives way by a pixel.
Vec2 Nudge(bool pressedIn)
{
    return pressedIn ? Vec2{1, 1} : Vec2{};
}

bool IsReadOnly(const CGameInfo& game)
{
    return game.IsObserver();
}

// Disabling the buttons is what keeps an observer from moving items with them, since
// UnequipSelected and UnequipAll make no check of their own. The double-click handlers are reached
// through the lists and therefore test for an observer themselves.
void SetUpMoveButton(const CGameInfo& game, FrButton& button)
{
    if (IsReadOnly(game))
        button.Enable(false);
    else
        AcceptEveryClick(button);
}

// The same refusal goes to the family actor in family play and to the lobby actor otherwise, each
// with its own message type.
void Refuse(const CGameInfo& game, const char* reason)
{
    if (game.round.playType == PlayType::Family)
        Send<kFamilyNotifyMessage>(kFamilyActor, GetLocalText(reason));
    else
        Send<LM_NOTIFY>(kLobbyActor, GetLocalText(reason));
}

} // namespace

FrEquipDlg::FrEquipDlg(CGameInfo& game) : m_game(game), m_countFont(Resources().CreateFont())
{
    // A page of 128 by 64 with cells of 16 has 8 columns and 4 rows, 32 places for the 18
    // characters given here. DrawCount needs just the digits.
    m_countFont->Create({.pageNames = {"[font_wind.jpg"},
                         .cellWidth = 16,
                         .cellHeight = 16,
                         .pageWidth = 128,
                         .pageHeight = 64,
                         .characters = "1234567890ym%-.?/:"});

    auto on = AddEvents(this);
    for (const char* button : {"equip", "unequip", "reset"})
        on.Created(button, [this](FrButton& move) { SetUpMoveButton(m_game, move); });
    on.Click("equip", [this] { Equip(m_warehouse ? m_warehouse->GetCurrentItem() : nullptr); });
    on.Click("unequip", &FrEquipDlg::UnequipSelected);
    on.Click("reset", &FrEquipDlg::UnequipAll);
    // Ok tells the opener to take the slots back. An observer closes with None, so nothing is
    // taken over.
    on.Click("close", [this] { Close(IsReadOnly(m_game) ? FrResult::None : FrResult::Ok); });

    on.Bind("warehouse", m_warehouse, [](FrListBox& list) {
        list.SetWheelTarget();
        list.SetRightButton(true);
    });
    on.Draw("warehouse", &FrEquipDlg::DrawWarehouseCell);
    on.DoubleClick("warehouse", &FrEquipDlg::EquipHovered);

    on.Bind("itemslot", m_slotList);
    on.Draw("itemslot", &FrEquipDlg::DrawSlotCell);
    on.DoubleClick("itemslot", &FrEquipDlg::UnequipHovered);
}

// Defined here because the header only declares VFont, and unique_ptr needs the complete type to
// delete it.
FrEquipDlg::~FrEquipDlg() = default;

void FrEquipDlg::SetEquippedItems(const ItemSlots& items, bool subtract)
{
    if (!m_warehouse || !m_slotList)
        return;

    // Neither list is emptied here, so a second call would add the cells again. An observer gets
    // no warehouse cells and an empty m_freeCounts.
    m_slots = items;
    m_freeCounts.clear();
    if (!IsReadOnly(m_game)) {
        for (const OwnedItemRecord& owned : m_game.inventory.items)
            AddToWarehouse(owned.itemId);
    }
    // Each slot gets a cell, empty ones too, so that a cell's index always matches its slot. With
    // `subtract`, an item owned twice and equipped once keeps one free copy. Empty slots and items
    // without a free count pass through TakeFromWarehouse without effect.
    for (size_t slot = 0; slot < m_slots.size(); ++slot) {
        if (subtract)
            TakeFromWarehouse(m_slots[slot]);
        m_slotList->AddItem(slot);
    }
}

// Moving items

void FrEquipDlg::Equip(const FrListItem* warehouseCell)
{
    if (!warehouseCell)
        return;

    // The id is copied out first, because taking the last free copy removes the very cell that the
    // pointer refers to.
    const ItemTypeId item = warehouseCell->data.AsUint();
    if (IsCountedItem(item))
        return Refuse(m_game, "장착하지 않은 채 효력을 발휘하는 아이템입니다"_ko);
    // The first empty slot is filled, so gaps left by Unequip are used before later slots.
    const auto slot = std::find(m_slots.begin(), m_slots.end(), kEmptySlot);
    if (slot == m_slots.end())
        return Refuse(m_game, "더 이상 장착할 수 없습니다"_ko);

    *slot = item;
    TakeFromWarehouse(item);
}

void FrEquipDlg::Unequip(FrListItem* slotCell)
{
    // The slot is emptied in the same step that reads it, so a copy goes back to the warehouse
    // once at most. An already empty slot is merely unselected.
    if (const ItemTypeId item = std::exchange(SlotOf(*slotCell), kEmptySlot); item != kEmptySlot)
        AddToWarehouse(item);
    m_slotList->Unselect(slotCell);
}

void FrEquipDlg::EquipHovered()
{
    if (IsReadOnly(m_game) || !m_warehouse)
        return;
    Equip(m_warehouse->GetHoveredItem());
    // The current cell is asked for after Equip, which may have removed the cell that was current
    // before.
    m_warehouse->Unselect(m_warehouse->GetCurrentItem());
}

void FrEquipDlg::UnequipHovered()
{
    FrListItem* cell = m_slotList ? m_slotList->GetHoveredItem() : nullptr;
    if (!IsReadOnly(m_game) && cell && SlotOf(*cell) != kEmptySlot)
        Unequip(cell);
}

/// The selection moves on, so that repeated clicks empty one slot after another.
void FrEquipDlg::UnequipSelected()
{
    FrListItem* cell = m_slotList ? m_slotList->GetCurrentItem() : nullptr;
    if (!cell)
        return;
    // The next cell is selected before Unequip clears the selection of this one. After the last
    // slot there is no next cell, and nothing new is selected.
    if (FrListItem* next = m_slotList->GetItem(cell->data.AsUint() + 1))
        m_slotList->Select(next);
    Unequip(cell);
}

void FrEquipDlg::UnequipAll()
{
    if (!m_slotList)
        return;
    // Unequip keeps the slot cells in the list, so the walk over them is not disturbed.
    for (const auto& cell : m_slotList->GetItems())
        Unequip(cell);
}

// Only the first free copy adds a cell; further ones just raise the count. Two owned records of
// one item thus give one cell with a count of 2. An item missing from the inventory is counted but
// gets no cell.
void FrEquipDlg::AddToWarehouse(ItemTypeId item)
{
    if (++m_freeCounts[item] == 1 && m_game.inventory.FindItem(item))
        m_warehouse->AddItem(item);
}

// The opposite of AddToWarehouse: going from 2 to 1 keeps the cell, going from 1 to 0 removes both
// count and cell. Erasing the entry keeps zeros out of the map, and an item without an entry is
// ignored.
void FrEquipDlg::TakeFromWarehouse(ItemTypeId item)
{
    const auto count = m_freeCounts.find(item);
    if (count == m_freeCounts.end() || --count->second > 0)
        return;
    m_freeCounts.erase(count);
    m_warehouse->RemoveItemByPtr(item);
}

// Returns a reference so that Unequip can write the slot through it.
ItemTypeId& FrEquipDlg::SlotOf(const FrListItem& slotCell)
{
    return m_slots.at(slotCell.data.AsUint());
}

// Drawing

const VDib* FrEquipDlg::FindIcon(ItemTypeId item) const
{
    const ItemData* data = GetGameDataTables().FindItem(item);
    return data ? GetManager().GetImage(kItemPack, data->icon) : nullptr;
}

void FrEquipDlg::DrawWarehouseCell(const FrListItem& cell)
{
    // The base is drawn before the icon is looked up, so a cell keeps its background when no icon
    // is found.
    const char* base = cell.selected ? "shop_icon_base02sel" : "shop_icon_base02";
    GetRenderer().DrawImageAt(GetManager().GetImage(kItemPack, base), cell.Position());

    const ItemTypeId item = cell.data.AsUint();
    const VDib* icon = FindIcon(item);
    if (!icon)
        return;
    const Vec2 nudge = Nudge(cell.hovered || cell.selected);
    GetRenderer().DrawImageAt(icon, cell.Position() + kWarehouseIcon + nudge);

    const OwnedItemRecord* owned = m_game.inventory.FindItem(item);
    // Counted items show the amount in their owned record, others the number of free copies. at()
    // relies on each warehouse cell having an entry in m_freeCounts, which the two warehouse
    // methods maintain.
    const int count = IsCountedItem(item) ? (owned ? owned->Count() : 0) : m_freeCounts.at(item);
    if (count > 0)
        DrawCount(cell.Position() + kCountEnd + Vec2{0, nudge.y}, count);
}

void FrEquipDlg::DrawSlotCell(const FrListItem& cell)
{
    const VDib* icon = FindIcon(SlotOf(cell));
    // Without an icon the slot stays bare, and even a selected one gets no highlight.
    if (!icon)
        return;
    if (cell.selected)
        VDrawRect(GetRenderer().GetView(), kSlotHighlight.Moved(cell.Position()), 0, kSlotHighlightColour);
    GetRenderer().DrawImageAt(icon, cell.Position() + kSlotIcon + Nudge(cell.hovered));
}

void FrEquipDlg::DrawCount(Vec2 rightEnd, int count) const
{
    VRenderView& view = GetRenderer().GetView();
    const std::string text = std::to_string(count);
    m_countFont->DrawText(view, rightEnd.x - m_countFont->MeasureText(&view, text), rightEnd.y, text);
    m_countFont->Flush(view);
}
