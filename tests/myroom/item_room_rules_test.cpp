/*
 * Checks which owned items the item room lists for a category, how copies move between that list
 * and the bag, and how a category is read from its text. FillItemRoom builds rows and counts from
 * the inventory and the current selection. EquipToBag and UnequipBagSlot then change the list and
 * the bag together, so that a copy is always in one of the two. No data tables are loaded; the
 * item ids and the inventory are enough.
 */
#include "myroom/rooms/item_room_rules.h"

#include "base/encoding.h"
#include "support/gamedata/game_data_rig.h"
#include "support/my_rooms/owned_items.h"

#include "shown_category.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kPotion = MakeItemId(ItemType::Item, 1);
constexpr ItemTypeId kTee = MakeItemId(ItemType::Item, 2);
constexpr ItemTypeId kBundle = MakeItemId(ItemType::Item, 0x2000000 | 3);
constexpr ItemTypeId kBall = MakeItemId(ItemType::Ball, 3);
constexpr ItemTypeId kClubs = MakeItemId(ItemType::ClubSet, 4);

TEST(ItemRoomList, BagCopiesAreNotListedTwice)
{
    Inventory inventory;
    // Three potions are owned and one is in the bag, which leaves two to list. The bundle belongs
    // to the counted items and does not appear in this category.
    inventory.items = {Owned(1, kPotion), Owned(2, kTee), Owned(3, kPotion), Owned(4, kPotion), Owned(5, kBundle, 7)};
    SelectionBlock selection;
    selection.items = {kPotion, kTee, 0, 0, 0, 0, 0, 0};

    ItemRoomList list = FillItemRoom(ItemRoomCategory::EquipItems, inventory, selection);
    EXPECT_EQ(list.rows, std::vector<ItemTypeId>{kPotion}); // the only tee is in the bag
    EXPECT_EQ(list.CountOf(kPotion), 2);

    ItemSlots& bag = selection.items;
    ASSERT_TRUE(EquipToBag(list, bag, kPotion));
    EXPECT_EQ(list.CountOf(kPotion), 1);
    // Each call fills the first empty slot, here 2 and then 3. When the last copy goes, its row
    // and its count entry must both disappear.
    ASSERT_TRUE(EquipToBag(list, bag, kPotion));
    EXPECT_TRUE(list.rows.empty());
    EXPECT_FALSE(list.counts.contains(kPotion));
    EXPECT_EQ(bag, (ItemSlots{kPotion, kTee, kPotion, kPotion, 0, 0, 0, 0}));

    UnequipBagSlot(list, bag, 1, inventory); // the tee comes back as a row
    UnequipBagSlot(list, bag, 0, inventory);
    UnequipBagSlot(list, bag, 2, inventory);
    UnequipBagSlot(list, bag, 5, inventory);  // an empty slot
    UnequipBagSlot(list, bag, 99, inventory); // no such slot
    // The rows follow the order of return: the tee first, then one potion row that both returned
    // copies share.
    EXPECT_EQ(list.rows, (std::vector<ItemTypeId>{kTee, kPotion}));
    EXPECT_EQ(list.CountOf(kPotion), 2);
    EXPECT_EQ(bag, (ItemSlots{0, 0, 0, kPotion, 0, 0, 0, 0}));
}

TEST(ItemRoomList, AFullBagTakesNothing)
{
    Inventory inventory;
    inventory.items = {Owned(1, kPotion), Owned(2, kPotion)};
    SelectionBlock selection;
    selection.items.fill(kTee);
    ItemRoomList list = FillItemRoom(ItemRoomCategory::EquipItems, inventory, selection);
    const ItemSlots before = selection.items;
    // A refusal must change nothing: a count lowered here would lose a potion that never reached
    // the bag.
    EXPECT_FALSE(EquipToBag(list, selection.items, kPotion));
    EXPECT_EQ(selection.items, before);
    EXPECT_EQ(list.CountOf(kPotion), 2);
}

TEST(ItemRoomList, BallsAddUpClubSetsStayApart)
{
    Inventory inventory;
    inventory.balls = {Owned(1, kDefaultBallId, 3), Owned(2, kBall, 10), Owned(3, kBall, 5)};
    inventory.clubSets = {Owned(4, kDefaultClubSetId), Owned(5, kClubs), Owned(6, kClubs)};
    inventory.items = {Owned(7, kBundle, 7), Owned(8, kBundle, 4), Owned(9, kPotion)};
    SelectionBlock selection;
    selection.ballId = kBall;
    selection.clubSetId = kClubs;

    const ItemRoomList balls = FillItemRoom(ItemRoomCategory::Balls, inventory, selection);
    EXPECT_EQ(balls.rows, (std::vector<ItemTypeId>{kDefaultBallId, kBall}));
    // Two stacks of the same ball become one row with 10 + 5.
    EXPECT_EQ(balls.CountOf(kBall), 15);
    EXPECT_EQ(balls.chosen, 1u);

    const ItemRoomList clubs = FillItemRoom(ItemRoomCategory::ClubSets, inventory, selection);
    EXPECT_EQ(clubs.rows.size(), 3u);
    // The equal club sets keep separate rows 1 and 2, and the selection, which knows only the item
    // id, marks the first of them.
    EXPECT_EQ(clubs.chosen, 1u);

    const ItemRoomList counted = FillItemRoom(ItemRoomCategory::CountedItems, inventory, selection);
    EXPECT_EQ(counted.rows, std::vector<ItemTypeId>{kBundle});
    // The counted category adds 7 and 4 and leaves out the plain potion.
    EXPECT_EQ(counted.CountOf(kBundle), 11);
}

TEST(ItemRoomList, CategoryTexts)
{
    const TestTexts texts{{"아즈텍"_ko, "Aztecs"}, {"장착형 아이템"_ko, "Items to equip"}};
    // This name has no entry in the texts above and is still recognised, so a category without a
    // translation works as well.
    EXPECT_EQ(ItemRoomCategoryOf(Shown("클럽셋트"_ko)), ItemRoomCategory::ClubSets);
    EXPECT_EQ(ItemRoomCategoryOf(Shown("아즈텍"_ko, "\t", " ")), ItemRoomCategory::Balls);
    EXPECT_EQ(ItemRoomCategoryOf(Shown("소유형 아이템"_ko)), ItemRoomCategory::CountedItems);
    EXPECT_EQ(ItemRoomCategoryOf(Shown("장착형 아이템"_ko)), ItemRoomCategory::EquipItems);
    // Unknown text falls back to the items to equip.
    EXPECT_EQ(ItemRoomCategoryOf("whatever"), ItemRoomCategory::EquipItems);
}

} // namespace
