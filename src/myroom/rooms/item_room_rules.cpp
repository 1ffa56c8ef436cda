/*
 * Turns the owned lists into the rows and counts of one item room category, and keeps rows, counts
 * and bag slots in step as items go in and out of the bag. FillItemRoom builds a fresh list from
 * the inventory and the selection. EquipToBag and UnequipBagSlot then edit that list and the bag
 * together, so a single move needs no new fill. The inventory itself is read and not changed.
 */
#include "myroom/rooms/item_room_rules.h"

#include "base/encoding.h"
#include "gamedata/find.h"
#include "myroom/rooms/category_text.h"

#include <algorithm>
#include <unordered_set>

namespace {

struct CategoryName {
    const char* text;
    ItemRoomCategory index;
};

/// Adds a row for an id that is new to the list, else counts the copy into its row.
void CountInto(ItemRoomList& list, const OwnedItemRecord& entry, int copies)
{
    // try_emplace leaves an existing entry alone, so one lookup both tells a new id from a known
    // one and finds the count to add to. Records of 2, 3 and 1 copies under one id end as one row
    // that counts 6.
    const auto [place, added] = list.counts.try_emplace(entry.itemId, copies);
    if (added)
        list.rows.push_back(entry.itemId);
    else
        place->second += copies;
}

void FillClubSets(ItemRoomList& list, const Inventory& inventory, ItemTypeId current)
{
    for (const OwnedItemRecord& clubSet : inventory.clubSets) {
        // Club sets get a row per record, even for a repeated id, and no entry in counts, so
        // CountOf gives 0 for them.
        if (clubSet.itemId == current && !list.chosen)
            list.chosen = list.rows.size();
        list.rows.push_back(clubSet.itemId);
    }
}

void FillBalls(ItemRoomList& list, const Inventory& inventory, ItemTypeId current)
{
    for (const OwnedItemRecord& ball : inventory.balls) {
        // This runs before CountInto adds the row, so rows.size() is the index that the new row
        // will take.
        if (!list.counts.contains(ball.itemId) && ball.itemId == current)
            list.chosen = list.rows.size();
        CountInto(list, ball, static_cast<uint16_t>(ball.Count()));
    }
}

void FillEquipItems(ItemRoomList& list, const Inventory& inventory, const ItemSlots& bag)
{
    for (const OwnedItemRecord& item : inventory.items) {
        if (!IsCountedItem(item.itemId))
            CountInto(list, item, 1);
    }
    std::unordered_set<ItemTypeId> gone;
    for (const ItemTypeId id : bag) {
        const auto count = list.counts.find(id);
        if (id == 0 || count == list.counts.end())
            continue;
        // Each slot takes one copy off. With 2 copies owned and 3 slots holding the id, the second
        // slot brings the count to 0 and erases it, and the third finds no entry and is skipped.
        if (--count->second < 1) {
            list.counts.erase(count);
            gone.insert(id);
        }
    }
    // The rows go in one pass after the whole bag is read, which keeps the order of the rest.
    std::erase_if(list.rows, [&](ItemTypeId row) { return gone.contains(row); });
}

void FillCountedItems(ItemRoomList& list, const Inventory& inventory)
{
    for (const OwnedItemRecord& item : inventory.items) {
        if (IsCountedItem(item.itemId))
            CountInto(list, item, static_cast<uint16_t>(item.Count()));
    }
}

} // namespace

ItemRoomCategory ItemRoomCategoryOf(std::string_view entryText)
{
    static const CategoryName kNames[] = {
        {"클럽셋트"_ko, ItemRoomCategory::ClubSets},
        {"아즈텍"_ko, ItemRoomCategory::Balls},
        {"장착형 아이템"_ko, ItemRoomCategory::EquipItems},
        {"소유형 아이템"_ko, ItemRoomCategory::CountedItems},
    };
    return MatchCategory(entryText, kNames, ItemRoomCategory::EquipItems);
}

std::optional<size_t> ItemRoomList::RowOf(ItemTypeId id) const
{
    const auto row = std::ranges::find(rows, id);
    return row == rows.end() ? std::nullopt : std::optional<size_t>(row - rows.begin());
}

int ItemRoomList::CountOf(ItemTypeId id) const
{
    const auto count = counts.find(id);
    return count == counts.end() ? 0 : count->second;
}

ItemRoomList FillItemRoom(ItemRoomCategory category, const Inventory& inventory, const SelectionBlock& selection)
{
    ItemRoomList list;
    const size_t owned = category == ItemRoomCategory::ClubSets ? inventory.clubSets.size()
                         : category == ItemRoomCategory::Balls  ? inventory.balls.size()
                                                                : inventory.items.size();
    list.rows.reserve(owned);
    list.counts.reserve(owned);
    switch (category) {
    case ItemRoomCategory::ClubSets: FillClubSets(list, inventory, selection.clubSetId); break;
    case ItemRoomCategory::Balls: FillBalls(list, inventory, selection.ballId); break;
    case ItemRoomCategory::EquipItems: FillEquipItems(list, inventory, selection.items); break;
    case ItemRoomCategory::CountedItems: FillCountedItems(list, inventory); break;
    }
    return list;
}

bool EquipToBag(ItemRoomList& list, ItemSlots& bag, ItemTypeId id)
{
    const auto slot = std::ranges::find(bag, ItemTypeId{0});
    if (slot == bag.end())
        return false;
    *slot = id;
    const auto count = list.counts.find(id);
    // An id that the list does not count still fills the slot; only the list stays as it was.
    if (count != list.counts.end() && --count->second <= 0) {
        list.counts.erase(count);
        if (const auto row = list.RowOf(id))
            list.rows.erase(list.rows.begin() + static_cast<std::ptrdiff_t>(*row));
    }
    return true;
}

void UnequipBagSlot(ItemRoomList& list, ItemSlots& bag, size_t slot, const Inventory& inventory)
{
    if (slot >= bag.size() || bag[slot] == 0)
        return;
    const ItemTypeId id = std::exchange(bag[slot], 0);
    // While copies are left in the list, its row is still there and just counts one more.
    if (const auto count = list.counts.find(id); count != list.counts.end())
        ++count->second;
    else if (FindBy(inventory.items, &OwnedItemRecord::itemId, id)) { // a slot may hold what is no longer owned
        list.counts.emplace(id, 1);
        list.rows.push_back(id);
    }
}
