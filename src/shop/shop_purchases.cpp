#include "shop/shop_purchases.h"

#include "shop/shop_rules.h"

#include <algorithm>

namespace {

int Grow(OwnedItemList& list, uint32_t serial, ItemTypeId id, int count)
{
    const auto owned = std::ranges::find(list, serial, &OwnedItemRecord::serial);
    if (owned == list.end()) {
        OwnedItemRecord record;
        record.serial = serial;
        record.itemId = id;
        record.SetCount(count);
        list.push_back(record);
        return count;
    }
    // A count that would not fit is held at the largest one.
    owned->SetCount(std::min(owned->Count() + count, 32767));
    return count;
}

} // namespace

std::map<ItemTypeId, int> CountItemsOutsideBag(const Inventory& inventory, std::span<const ItemTypeId> bag)
{
    std::map<ItemTypeId, int> counts;
    for (const OwnedItemRecord& record : inventory.items) {
        counts[record.itemId] += IsCountedItem(record.itemId) ? record.Count() : 1;
    }
    for (ItemTypeId id : bag) {
        const auto found = counts.find(id);
        if (found != counts.end() && --found->second <= 0) {
            counts.erase(found);
        }
    }
    std::erase_if(counts, [](const auto& entry) { return entry.second <= 0; });
    return counts;
}

int AddBoughtItem(Inventory& inventory, const CGameDataTables& tables, uint32_t serial, ItemTypeId id)
{
    const int count = IsCountedItem(id) ? UnitsPerPurchase(tables, id) : 1;
    return Grow(inventory.items, serial, id, count);
}

int AddBoughtBalls(Inventory& inventory, const CGameDataTables& tables, uint32_t serial, ItemTypeId id)
{
    return Grow(inventory.balls, serial, id, UnitsPerPurchase(tables, id));
}
