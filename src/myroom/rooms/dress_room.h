// The dress room, "DRESSROOM": the owned characters, and the clothes and accessories of the chosen one by category.
// The player puts parts on and takes them off, sees the stats and the character in the preview, and refunds a
// character or a part while the refund mode is on. The outfits are saved only when the player leaves my room.
#pragma once

#include "myroom/rooms/dress_rules.h"
#include "myroom/rooms/room_rows.h"
#include "screens/item_cell.h"
#include "ui/controls/button.h"
#include "ui/controls/text_button.h"

class DressRoom : public MyRoomPiece {
public:
    explicit DressRoom(CMyRoomMain& main);

    std::string_view RoomName() const override { return Room::kDress; }
    void FillStats(const StatPanel& panel) override;
    void OnCharacterRemoved(uint32_t serial) override;
    void OnOwnedRemoved(ItemType type, uint32_t serial, ItemTypeId id) override;
    void OnOwnedAdded(ItemType type, uint32_t serial, ItemTypeId id) override;

    /// Lists the chosen character's things of the category that the button shows.
    void FillItemList();

private:
    void PrepareCharacter();
    void ShowCharacter();
    void FillCharacterList(FrListBox& list);
    void ChooseCharacter(FrListItem& row, bool refill);
    void Scroll(int direction);
    void DrawCharacterRow(const FrListBox& list, const FrListItem& row);
    void DrawItemRow(const FrListBox& list, const FrListItem& row);
    void DrawPartTexts(const FrListBox& list, const PartData& part, ItemTypeId id, Vec2 corner, uint32_t ink);
    void DrawAccessoryTexts(const FrListBox& list, const OwnedItemRecord& owned, Vec2 corner, uint32_t ink);
    void PressItem(FrListBox& list, FrListItem& row, bool right);
    void ToggleAccessory(FrListBox& list, FrListItem& row, ItemTypeId id);
    void PutOn(FrListBox& list, FrListItem& row, ItemTypeId id);
    void TakeOff(FrListBox& list, FrListItem& row, ItemTypeId id);
    bool WearOrTakeOff(ItemTypeId id);
    void AfterChange();
    void UnselectPart(FrListBox& list, ItemTypeId id);
    void RefundCharacter();
    EquipmentRecord* CurrentRecord() const;

    WindowRef<FrListBox> m_characters;
    WindowRef<FrButton> m_prev;
    WindowRef<FrButton> m_next;
    WindowRef<FrListBox> m_list;
    WindowRef<FrTextButton> m_category;
    ItemCellImages m_cells;
    const VDib* m_selectBar = nullptr;
    SlotMask m_mask = 0;
};
