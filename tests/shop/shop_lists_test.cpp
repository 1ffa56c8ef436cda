// Which records each page lists, without a window: the special parts, the tabs of the item page, the skins' slots,
// and what a confirmed purchase enters.
#include "base/encoding.h"
#include "shop/shop_lists.h"
#include "shop/shop_purchases.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t kForSale = static_cast<uint8_t>(ItemSaleKind::BuyOrGift);
constexpr ItemTypeId kSpecialPart = 0x08016800; // character 0, slot 11
constexpr ItemTypeId kPlainPart = PartId(0, 2, 7);
constexpr ItemTypeId kSet = MakeItemId(ItemType::SetItem, 6 << 21 | 1);
constexpr ItemTypeId kTees = MakeItemId(ItemType::Item, 0x2000010);
constexpr ItemTypeId kJuice = MakeItemId(ItemType::Item, 1);
constexpr ItemTypeId kDye = MakeItemId(ItemType::HairStyle, 1);

ItemTypeId SkinId(uint32_t slot, uint32_t number)
{
    return MakeItemId(ItemType::Skin, slot << 22 | number);
}

DataArchiveWriter Tables()
{
    DataArchiveWriter tables = SampleTables();
    for (const ItemTypeId id : {kSpecialPart, kPlainPart})
        AddPart(tables, 0, PartSlotOf(id), id & 0x1FFF, 0).flags = kForSale;
    tables.Add<SetItemData>(kSet, "Package").flags = kForSale;
    ItemData& tees = tables.Add<ItemData>(kTees, "Tees");
    tees.flags = kForSale;
    tees.packSize = 10;
    tables.Add<ItemData>(kJuice, "Juice").flags = kForSale;
    for (const ItemTypeId skin : {SkinId(0, 1), SkinId(4, 1), SkinId(5, 1), SkinId(15, 1)})
        tables.Add<SkinData>(skin, "Skin").flags = kForSale;
    HairStyleData& dye = tables.Add<HairStyleData>(kDye, "Dye");
    dye.flags = kForSale;
    dye.hairColour = 3;
    return tables;
}

bool Lists(const std::vector<ShopRow>& rows, ItemTypeId id)
{
    return std::ranges::any_of(rows, [id](ShopRow row) { return row && row->id == id; });
}

TEST(ShopLists, SpecialPartsNeedLevel21AndFewQuits)
{
    GameDataRig rig(Tables());
    const struct {
        PlayerStanding player;
        bool offered;
    } cases[] = {
        {{21, 0, 0}, true},    {{20, 0, 100}, false}, // level byte 20
        {{30, 3, 100}, false},                        // 3.0 in a hundred
        {{30, 2, 100}, true},  {{30, 1, 0}, false},   // no round counts as one
    };
    for (const auto& c : cases) {
        const auto rows = CharacterItemRows(GetGameDataTables(), CharacterId(0), 0xFFFFFFFF, {}, c.player);
        EXPECT_EQ(Lists(rows, kSpecialPart), c.offered) << int{c.player.level} << " " << c.player.forcedQuits;
        EXPECT_TRUE(Lists(rows, kPlainPart));
        EXPECT_GE(rows.size(), kShopListPage);
    }
}

TEST(ShopLists, TheItemPageOpensOnTheRequestedTabAndListsPackagesTwice)
{
    GameDataRig rig(Tables());
    EXPECT_EQ(ItemTabOfPage("ITEMSHOP_NOEQUIP"), ItemTab::Owned);
    EXPECT_EQ(ItemTabOfPage("ITEMSHOP_EQUIP"), ItemTab::Equipped);
    EXPECT_EQ(ItemTabOfPage("ITEMSHOP"), ItemTab::Equipped);
    EXPECT_EQ(ItemTabOfPage("ITEMSHOP_CLUBSET"), ItemTab::ClubSets);
    EXPECT_EQ(ItemTabOfPage("ITEMSHOP_BALL"), ItemTab::Balls);

    const CGameDataTables& tables = GetGameDataTables();
    EXPECT_TRUE(Lists(ItemTabRows(tables, ItemTab::Equipped, {}), kSet));
    EXPECT_TRUE(Lists(ItemTabRows(tables, ItemTab::Packages, {}), kSet));
    EXPECT_TRUE(Lists(ItemTabRows(tables, ItemTab::Equipped, {}), kJuice));
    EXPECT_FALSE(Lists(ItemTabRows(tables, ItemTab::Equipped, {}), kTees));
    EXPECT_TRUE(Lists(ItemTabRows(tables, ItemTab::Owned, {}), kTees));
    // The bag holds the counted things on their tab, and the others on the equipped one.
    const std::map<ItemTypeId, int> counts = {{kTees, 30}, {kJuice, 2}};
    EXPECT_EQ(BagRows(counts, ItemTab::Owned), std::vector<ItemTypeId>{kTees});
    EXPECT_EQ(BagRows(counts, ItemTab::Equipped), std::vector<ItemTypeId>{kJuice});
    EXPECT_TRUE(BagRows(counts, ItemTab::Balls).empty());
}

TEST(ShopLists, ASkinOfASlotBeyondTheFifthIsNeverListed)
{
    GameDataRig rig(Tables());
    const auto all = SkinRows(GetGameDataTables(), std::nullopt);
    EXPECT_TRUE(Lists(all, SkinId(0, 1)));
    EXPECT_TRUE(Lists(all, SkinId(4, 1)));
    EXPECT_FALSE(Lists(all, SkinId(5, 1)));
    EXPECT_FALSE(Lists(all, SkinId(15, 1)));
    EXPECT_FALSE(Lists(SkinRows(GetGameDataTables(), 5), SkinId(5, 1)));
    EXPECT_EQ(SkinCategorySlot("nothing of the kind"), kNoSkinSlot);
}

TEST(ShopPurchases, EnteredByTheirType)
{
    GameDataRig rig(Tables());
    CGameInfo& game = rig.game;
    EquipmentRecord finn;
    finn.serial = 1;
    finn.characterId = CharacterId(0);
    game.AddOwnedCharacter(finn);
    finn.serial = 2;
    game.AddOwnedCharacter(finn);
    game.user.selection.characterSerial = 2;
    game.SelectCurrentCharacter();

    // Three purchases of a bundle of ten bring thirty.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(EnterPurchase(game, {.serial = 40, .id = kTees}), 10);
    EXPECT_EQ(game.inventory.FindItem(kTees)->Count(), 30);
    // The dye colours the current character of its kind, and no other copy; without it, the first copy.
    EXPECT_EQ(EnterPurchase(game, {.serial = 41, .id = kDye}), 1);
    EXPECT_EQ(game.inventory.characters.at(2).HairColour(), 3);
    EXPECT_EQ(game.GetCurrentEquip().hairColour, 3);
    EXPECT_EQ(game.inventory.characters.at(1).HairColour(), 0);
    game.user.selection.characterSerial = 0;
    EXPECT_EQ(EnterPurchase(game, {.serial = 41, .id = kDye}), 1);
    EXPECT_EQ(game.inventory.characters.at(1).HairColour(), 3);
    // A costume for a caddie that is not owned, and an unknown thing, enter nothing.
    EXPECT_EQ(EnterPurchase(game, {.serial = 999, .id = MakeItemId(ItemType::CaddieItem, 1), .extra = 48}), 0);
    EXPECT_EQ(EnterPurchase(game, {.serial = 42, .id = MakeItemId(ItemType::Course, 1)}), 0);
    // A skin keeps its days as hours.
    EXPECT_EQ(EnterPurchase(game, {.serial = 43, .id = SkinId(0, 1), .extra = 7}), 1);
    EXPECT_EQ(game.inventory.skins.back().hours, 7u * 24);
}

} // namespace
