/*
 * Checks that the shop's cart and the outfit it previews stay in step while items are added,
 * removed and undone. Sample tables with a few parts, a set, hair styles and an item feed a cart
 * that works on the fixture's outfit. Each test adds records and then compares the cart's entries,
 * the result of Add and the parts worn. The second argument of Add says whether the outfit is
 * changed as well.
 */
#include "base/encoding.h"
#include "shop/shop_cart.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

// Character 0 has the part slots 0-4 and the extra slots 5 and 6.
constexpr ItemTypeId kBoy = 0x04000000;
constexpr ItemTypeId kShirt = 0x08004001; // Slot 2.
constexpr ItemTypeId kTee = 0x08004004;   // Slot 2 as well.
constexpr ItemTypeId kCoat = 0x08004002;  // Slots 2 and 3.
constexpr ItemTypeId kCap = 0x08000001;   // Slot 0.
// Character 1, slot 2, serial 1: 1 << 18 | 2 << 13 | 1 is 0x44001 below the type bits. The
// fixture's outfit belongs to character 0, so this part can't be worn.
constexpr ItemTypeId kGirlsTop = 0x08044001;
constexpr ItemTypeId kSet = MakeItemId(ItemType::SetItem, kCharacterSet << 21 | 1);
constexpr ItemTypeId kBlonde = MakeItemId(ItemType::HairStyle, 1);
constexpr ItemTypeId kRed = MakeItemId(ItemType::HairStyle, 2);
constexpr ItemTypeId kPotion = MakeItemId(ItemType::Item, 1);

// The arguments of AddPart are character, slot, serial and a mask of the slots covered. The coat's
// 0b1100 takes slots 2 and 3, so it collides with the shirt and the tee, which have 0b100, but not
// with the cap.
DataArchiveWriter Shop()
{
    DataArchiveWriter tables = SampleTables();
    AddPart(tables, 0, 2, 1, 0b100);
    AddPart(tables, 0, 2, 4, 0b100);
    AddPart(tables, 0, 2, 2, 0b1100);
    AddPart(tables, 0, 0, 1, 0b1);
    AddPart(tables, 1, 2, 1, 0b100).requiredPartName = "Girl's skirt";
    SetItemData& set = tables.Add<SetItemData>(kSet, "Outfit");
    set.itemCount = 2;
    set.itemIds = {kBoy, kTee};
    tables.Add<HairStyleData>(kBlonde, "Blonde").hairColour = 3;
    tables.Add<HairStyleData>(kRed, "Red").hairColour = 5;
    tables.Add<ItemData>(kPotion, "Potion");
    return tables;
}

class ShopCartTest : public testing::Test {
protected:
    ShopCartTest() { equip.SetDefault(kBoy); }

    // The id must have a record, since the result is dereferenced. The reference points into the
    // loaded tables, so the tests can compare entries by address.
    const ItemBaseData& Find(ItemTypeId id) const { return *GetGameDataTables().FindAny(id); }
    std::vector<ItemTypeId> Ids() const
    {
        std::vector<ItemTypeId> ids;
        for (const ItemBaseData* entry : cart.Entries()) {
            ids.push_back(entry->id);
        }
        return ids;
    }

    // Declared first: the tables must be loaded before the outfit gets its default parts and the
    // cart is used.
    GameDataRig rig{Shop()};
    CharacterEquip equip;
    CShopCart cart{equip};
};

TEST_F(ShopCartTest, ATopOverAWornCoatTakesItOffAndPutsItBack)
{
    // The coat is worn already and never enters the cart. The shirt needs just slot 2, but the
    // coat goes as a whole, slot 3 included.
    ASSERT_TRUE(equip.EquipPart(kCoat));
    ASSERT_TRUE(cart.Add(Find(kShirt), true).added);
    EXPECT_TRUE(equip.FindPart(kShirt));
    EXPECT_FALSE(equip.FindPart(kCoat));
    EXPECT_TRUE(equip.IsValid());

    cart.Remove(Find(kShirt), true, 0);
    EXPECT_TRUE(cart.Empty());
    EXPECT_FALSE(equip.FindPart(kShirt));
    EXPECT_TRUE(equip.FindPart(kCoat));
    // The coat went back on, so the cart no longer remembers it as displaced.
    EXPECT_TRUE(cart.DisplacedParts().empty());
}

TEST_F(ShopCartTest, PartsSharingASlotKeepOnlyTheLast)
{
    cart.Add(Find(kShirt), true);
    cart.Add(Find(kCap), true);
    const CShopCart::AddResult result = cart.Add(Find(kTee), true);
    EXPECT_EQ(result.removed, std::vector<const ItemBaseData*>{&Find(kShirt)});
    // The cap in slot 0 is untouched, and the new part goes to the end: shirt, cap becomes cap,
    // tee.
    EXPECT_EQ(Ids(), (std::vector<ItemTypeId>{kCap, kTee}));
    EXPECT_TRUE(equip.FindPart(kTee));
    EXPECT_FALSE(equip.FindPart(kShirt));
    EXPECT_TRUE(equip.IsValid());

    // Without a preview the cart follows the same rules and the outfit stays as it is.
    CharacterEquip plain;
    plain.SetDefault(kBoy);
    const PartList before = plain.parts;
    CShopCart offline(plain);
    offline.Add(Find(kShirt), false);
    offline.Add(Find(kTee), false);
    EXPECT_EQ(offline.Entries().size(), 1u);
    EXPECT_EQ(plain.parts, before);
}

TEST_F(ShopCartTest, APartThatCannotBeWornIsRefusedWithWhatItNeeds)
{
    cart.Add(Find(kShirt), true);
    const PartList before = equip.parts;
    // The part belongs to another character. The refusal names the part it requires, and neither
    // the cart nor the outfit changes, so the shirt stays in both.
    const CShopCart::AddResult result = cart.Add(Find(kGirlsTop), true);
    EXPECT_FALSE(result.added);
    EXPECT_NE(result.refusal.find("Girl's skirt"), std::string::npos);
    EXPECT_EQ(Ids(), std::vector<ItemTypeId>{kShirt});
    EXPECT_EQ(equip.parts, before);
}

TEST_F(ShopCartTest, ACharacterSetStripsEveryRealPartFirst)
{
    equip.EquipPart(kCap);
    cart.Add(Find(kShirt), true);
    const CShopCart::AddResult result = cart.Add(Find(kSet), true);
    // The cap was worn but not in the cart, so it comes off without being reported; the result
    // lists removed cart entries only.
    EXPECT_EQ(result.removed, std::vector<const ItemBaseData*>{&Find(kShirt)});
    EXPECT_EQ(Ids(), std::vector<ItemTypeId>{kSet});
    EXPECT_FALSE(equip.FindPart(kCap));
    EXPECT_FALSE(equip.FindPart(kShirt));
    // The tee comes from the set's own contents, which are put on after the other parts are off.
    EXPECT_TRUE(equip.FindPart(kTee));
    EXPECT_TRUE(equip.IsValid());

    // A part tried on afterwards takes the set out of the cart and off the character.
    cart.Add(Find(kCap), true);
    EXPECT_EQ(Ids(), std::vector<ItemTypeId>{kCap});
    EXPECT_FALSE(equip.FindPart(kTee));
}

TEST_F(ShopCartTest, HairStylesReplaceEachOtherAndCharactersAndItemsReplaceAll)
{
    cart.Add(Find(kShirt), true);
    cart.Add(Find(kBlonde), true);
    EXPECT_EQ(equip.hairColour, 3);
    cart.Add(Find(kRed), true);
    // The second style replaces the first, while the shirt stays, as a hair style takes no part
    // slot.
    EXPECT_EQ(Ids(), (std::vector<ItemTypeId>{kShirt, kRed}));
    EXPECT_EQ(equip.hairColour, 5);

    // Undo empties the cart and takes the shirt off again. The hair colour afterwards is the 1
    // given as the last argument.
    cart.Undo(true, true, 1);
    EXPECT_TRUE(cart.Empty());
    EXPECT_EQ(equip.hairColour, 1);
    EXPECT_FALSE(equip.FindPart(kShirt));

    cart.Add(Find(kShirt), true);
    const CShopCart::AddResult character = cart.Add(Find(kBoy), true);
    EXPECT_EQ(character.removed.size(), 1u);
    EXPECT_EQ(Ids(), std::vector<ItemTypeId>{kBoy});
    // The same call leaves a character in the cart, unlike the part and hair style above.
    cart.Undo(true, true, 0);
    EXPECT_EQ(Ids(), std::vector<ItemTypeId>{kBoy});

    cart.Add(Find(kPotion), true);
    EXPECT_EQ(Ids(), std::vector<ItemTypeId>{kPotion});
}

} // namespace
