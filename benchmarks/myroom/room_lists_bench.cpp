/*
 * Times the grouping of gifts and the filling of the item room's list, each at two sizes a factor
 * of ten apart. The records are built before the timed loops, so building them does not count. A
 * limit of 15 for ten times the input leaves linear work a margin for noise, while quadratic work
 * would come near 100.
 */
#include "benchmarks/support/targets.h"
#include "myroom/rooms/gift_rules.h"
#include "myroom/rooms/item_room_rules.h"

#include "base/format.h"

namespace {

/// Distinct gifts: each of another item, sender or note.
std::list<GiftRecord> DistinctGifts(int64_t count)
{
    std::list<GiftRecord> gifts;
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
        GiftRecord& gift = gifts.emplace_back();
        gift.serial = i;
        // Item and sender together tell the gifts apart: gift 49 is item 49 from sender0, gift 50
        // is item 0 from sender1. No pair repeats, though the note is the same in all.
        gift.itemId = MakeItemId(ItemType::Item, i % 50);
        gift.sender = FormatText("sender%d", i / 50);
        gift.message = "Happy birthday, and many happy returns of the day";
        gift.amount = 1;
    }
    return gifts;
}

void GroupGiftList(benchmark::State& state)
{
    std::list<GiftRecord> gifts = DistinctGifts(state.range(0));
    for (auto _ : state) {
        std::vector<GiftGroup> groups = GroupGifts(gifts);
        benchmark::DoNotOptimize(groups);
    }
}

/// Equip-type items of many kinds, a few copies of each, and a full bag.
Inventory OwnedItems(int64_t count)
{
    Inventory inventory;
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
        OwnedItemRecord& item = inventory.items.emplace_back();
        item.serial = i;
        // Three neighbours share a kind: serials 0 to 2 are item 0, and 10,000 records make 3,334
        // kinds.
        item.itemId = MakeItemId(ItemType::Item, i / 3);
        item.SetCount(1);
    }
    return inventory;
}

void FillItemRoomList(benchmark::State& state)
{
    const Inventory inventory = OwnedItems(state.range(0));
    SelectionBlock selection;
    for (size_t slot = 0; slot < selection.items.size(); ++slot)
        selection.items[slot] = MakeItemId(ItemType::Item, static_cast<uint32_t>(slot * 5));
    for (auto _ : state) {
        ItemRoomList list = FillItemRoom(ItemRoomCategory::EquipItems, inventory, selection);
        benchmark::DoNotOptimize(list);
    }
}

BENCHMARK(GroupGiftList)->Arg(200)->Arg(2000);
RATIO_TARGET("grouping 2,000 distinct gifts against 200", "GroupGiftList/2000", "GroupGiftList/200", 15.0);
BENCHMARK(FillItemRoomList)->Arg(1000)->Arg(10000);
RATIO_TARGET("filling the item room from 10,000 owned items against 1,000", "FillItemRoomList/10000",
             "FillItemRoomList/1000", 15.0);

} // namespace
