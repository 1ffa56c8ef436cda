// The rules of the item room over the owned club sets, balls and items: which rows a category lists and what each
// row counts, and how items go into the eight bag slots and out again. The rows point into the owned lists, which do
// not move their records.
#pragma once

#include "gamedata/records/owned_records.h"
#include "gamedata/records/user_record.h"
#include "gamedata/state/inventory.h"

#include <optional>
#include <unordered_map>
#include <vector>

enum class ItemRoomCategory { ClubSets, Balls, EquipItems, CountedItems };
/// An unknown text lists the equip-type items.
ItemRoomCategory ItemRoomCategoryOf(std::string_view entryText);

struct ItemRoomList {
    std::vector<ItemTypeId> rows;               ///< filled rows only, in list order
    std::unordered_map<ItemTypeId, int> counts; ///< one entry per row of balls and items
    std::optional<size_t> chosen;               ///< the row of the current club set or ball

    /// The row that shows the id, if any.
    std::optional<size_t> RowOf(ItemTypeId id) const;
    int CountOf(ItemTypeId id) const;
};

/// Takes time in proportion to the owned list. Equip-type items that are in the bag are not listed twice.
ItemRoomList FillItemRoom(ItemRoomCategory category, const Inventory& inventory, const SelectionBlock& selection);

/// Puts one copy into the first empty slot; false when all eight are full. A row whose last copy goes leaves the
/// list.
bool EquipToBag(ItemRoomList& list, ItemSlots& bag, ItemTypeId id);
/// Takes the slot's item out of the bag into the list, whose row comes back after the others when it had gone.
void UnequipBagSlot(ItemRoomList& list, ItemSlots& bag, size_t slot, const Inventory& inventory);
