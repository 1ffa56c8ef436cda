// The item room, "ITEMROOM": the owned club sets, balls and items by category, the chosen club set's or ball's
// preview and the club set's stat bars, and the eight bag slots that equip-type items go into. Nothing is sent from
// here: what changes is kept in the game state and saved when the player leaves my room.
#pragma once

#include "myroom/rooms/item_room_rules.h"
#include "myroom/rooms/room_rows.h"
#include "screens/item_cell.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/text_button.h"

class ItemRoom : public MyRoomPiece {
public:
    explicit ItemRoom(CMyRoomMain& main);

    std::string_view RoomName() const override { return Room::kItem; }
    void FillStats(const StatPanel& panel) override;
    void OnOwnedRemoved(ItemType type, uint32_t serial, ItemTypeId id) override;
    void OnItemsDeleted(ItemTypeId id, uint32_t count) override;
    void OnOwnedAdded(ItemType type, uint32_t serial, ItemTypeId id) override;

    /// Lists the category that the button shows.
    void FillItemList();

    // For the benchmarks and tests: how a row is drawn.
    void DrawItemRow(const FrListBox& list, const FrListItem& row);

private:
    void LoadImages(FrListBox& list);
    void ShowCategoryControls();
    void PressItem(FrListBox& list, FrListItem& row);
    void RightPressItem(FrListBox& list, FrListItem& row);
    void ChooseClubSet(ItemTypeId id);
    void ChooseBall(ItemTypeId id);
    void ShowDescription(ItemTypeId id);
    void EquipToBag(ItemTypeId id);
    void UnequipSlot(FrListItem& slotRow);
    void UnequipSelected();
    void UnequipAll();
    void Refund();
    void DrawSlotRow(const FrListBox& list, const FrListItem& row);
    void DrawBubble();
    void RemoveRow(ItemTypeId id);

    WindowRef<FrListBox> m_list;
    WindowRef<FrListBox> m_bag;
    WindowRef<FrTextButton> m_category;
    WindowRef<FrArea> m_npc;
    WindowRef<FrArea> m_type;
    WindowRef<FrWnd> m_bagFrame;
    WindowRef<FrWnd> m_slotCaption;
    WindowRef<FrButton> m_unequip;
    WindowRef<FrButton> m_reset;
    WindowRef<FrArea> m_preview;
    WindowRef<FrButton> m_upgrade;
    WindowRef<FrButton> m_downgrade;
    ItemCellImages m_cells;
    BubblePicture m_bubble;

    ItemRoomCategory m_shown = ItemRoomCategory::EquipItems;
    ItemRoomList m_fill;
    ItemTypeId m_clubSetId = 0; ///< whose stats the bars show
};
