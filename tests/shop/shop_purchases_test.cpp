/*
 * Buys items into an inventory against a small set of table records and checks the resulting
 * counts, then checks which owned copies are left over once a bag has taken its own.
 */
#include "shop/shop_purchases.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kPotion = MakeItemId(ItemType::Item, 1);
// Bit 0x2000000 marks the counted ids: kBundle and kLoose carry it, kPotion does not.
constexpr ItemTypeId kBundle = MakeItemId(ItemType::Item, 0x2000000 | 2);
constexpr ItemTypeId kLoose = MakeItemId(ItemType::Item, 0x2000000 | 3);
constexpr ItemTypeId kBalls = MakeItemId(ItemType::Ball, 4);

DataArchiveWriter Shop()
{
    DataArchiveWriter tables = SampleTables();
    tables.Add<ItemData>(kPotion, "Potion").packSize = 5;
    tables.Add<ItemData>(kBundle, "Bundle").packSize = 10;
    tables.Add<ItemData>(kLoose, "Loose").packSize = 0;
    tables.Add<BallData>(kBalls, "Balls").packSize = 0;
    return tables;
}

TEST(ShopPurchases, BoughtCopiesGrowTheirRecord)
{
    GameDataRig rig(Shop());
    const CGameDataTables& tables = GetGameDataTables();
    Inventory inventory;
    // The return value is the units this purchase added, not the record's new total.
    EXPECT_EQ(AddBoughtItem(inventory, tables, 9, kBundle), 10);
    EXPECT_EQ(AddBoughtItem(inventory, tables, 9, kBundle), 10);
    EXPECT_EQ(AddBoughtItem(inventory, tables, 9, kBundle), 10);
    ASSERT_EQ(inventory.items.size(), 1u);
    EXPECT_EQ(inventory.items.front().Count(), 30);

    EXPECT_EQ(AddBoughtItem(inventory, tables, 10, kPotion), 1); // not counted: one copy whatever its unit count
    EXPECT_EQ(AddBoughtItem(inventory, tables, 11, kLoose), 1);  // a unit count of 0 counts as 1
    EXPECT_EQ(AddBoughtBalls(inventory, tables, 12, kBalls), 1);
    EXPECT_EQ(inventory.items.size(), 3u);
    EXPECT_EQ(inventory.balls.size(), 1u);

    // 32760 + 10 would be 32770, so the count stops at 32767, the largest signed 16-bit value,
    // instead of wrapping.
    inventory.items.front().SetCount(32760);
    AddBoughtItem(inventory, tables, 9, kBundle);
    EXPECT_EQ(inventory.items.front().Count(), 32767);
}

TEST(ShopPurchases, TheBagTakesOneCopyEach)
{
    Inventory inventory;
    OwnedItemRecord bundle, potion;
    bundle.itemId = kBundle;
    bundle.SetCount(3);
    potion.itemId = kPotion;
    potion.SetCount(40); // a count of a record that is not counted does not matter
    inventory.items = {bundle, potion, potion};
    const ItemTypeId bag[] = {kBundle, kPotion, kPotion, kBalls, 0, 0, 0, 0};
    // Three bundles less one for the bag slot leave 2. The two potion slots use up both potion
    // records, so potions get no entry; the balls, which have no item record, and the zero slots
    // add none either.
    const std::map<ItemTypeId, int> counts = CountItemsOutsideBag(inventory, bag);
    EXPECT_EQ(counts, (std::map<ItemTypeId, int>{{kBundle, 2}}));
}

} // namespace
