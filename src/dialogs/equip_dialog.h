// The dialog in which a player fills the eight item slots that go into a round. It edits its own copy of the slots,
// which the opener takes back when it closes with FrResult::Ok. For an observer it is read-only.
#pragma once

#include "gamedata/loadout.h"
#include "ui/form.h"

#include <map>

class CGameInfo;
class FrButton;
class FrListBox;
class VDib;
class VFont;

class FrEquipDlg : public FrForm {
    DECLARE_CLASS(FrEquipDlg, FrForm);

public:
    explicit FrEquipDlg(CGameInfo& game);
    ~FrEquipDlg() override;

    /// Fills both lists; call it once, before opening. With `subtract` the slots' items count among those owned.
    void SetEquippedItems(const ItemSlots& items, bool subtract);
    const ItemSlots& GetEquippedItems() const { return m_slots; }

private:
    void Equip(const FrListItem* warehouseCell);
    void Unequip(FrListItem* slotCell);
    void EquipHovered();
    void UnequipHovered();
    void UnequipSelected();
    void UnequipAll();

    void AddToWarehouse(ItemTypeId item);
    void TakeFromWarehouse(ItemTypeId item);
    ItemTypeId& SlotOf(const FrListItem& slotCell);

    const VDib* FindIcon(ItemTypeId item) const;
    void DrawWarehouseCell(const FrListItem& cell);
    void DrawSlotCell(const FrListItem& cell);
    void DrawCount(Vec2 rightEnd, int count) const;

    CGameInfo& m_game;
    FrRef<FrListBox> m_warehouse; ///< a cell holds an item id
    FrRef<FrListBox> m_slotList;  ///< a cell holds the index of its slot
    ItemSlots m_slots{};
    std::map<ItemTypeId, int> m_freeCounts; ///< owned copies that are in no slot; never 0
    std::unique_ptr<VFont> m_countFont;
};
