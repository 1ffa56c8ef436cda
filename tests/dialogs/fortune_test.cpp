// What a fortune box gave: merged by item, and valued in cookies.
#include "dialogs/fortune_dialogs.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t kCookies = ItemBaseData::kCookiePrice;
constexpr ItemTypeId kBall = MakeItemId(ItemType::Ball, 7);
constexpr ItemTypeId kNoUnitBall = MakeItemId(ItemType::Ball, 8);
constexpr ItemTypeId kPotion = MakeItemId(ItemType::Item, 1);
constexpr ItemTypeId kZelPotion = MakeItemId(ItemType::Item, 2);
constexpr ItemTypeId kStack = MakeItemId(ItemType::Item, 0x2000000 | 3);

// The sample's tables plus five things that differ in what decides their worth: priced in cookies
// or not, with or without a pack size, and one on sale.
DataArchiveWriter Tables()
{
    DataArchiveWriter tables = SampleTables();
    BallData& ball = tables.Add<BallData>(kBall, "Ten balls");
    ball.flags = kCookies;
    ball.price = 40;
    ball.packSize = 10;
    BallData& bare = tables.Add<BallData>(kNoUnitBall, "Bare ball");
    bare.flags = kCookies;
    bare.price = 30;
    ItemData& potion = tables.Add<ItemData>(kPotion, "Potion");
    potion.flags = kCookies;
    potion.price = 25;
    tables.Add<ItemData>(kZelPotion, "Zel potion").price = 900;
    ItemData& stack = tables.Add<ItemData>(kStack, "Stack");
    stack.flags = kCookies;
    stack.price = 50;
    stack.salePrice = 20;
    stack.packSize = 5;
    return tables;
}

TEST(FortuneBox, MergesByItemInTheOrderOfFirstAppearance)
{
    GameDataRig rig(Tables());
    // Three packs of ten balls make 30, while the potions, which set no pack size, count one each.
    const ItemTypeId ids[] = {kBall, kPotion, kBall, kBall, kNoUnitBall, kPotion};
    const std::vector<FortuneEntry> expected = {{kBall, 30}, {kPotion, 2}, {kNoUnitBall, 1}};
    EXPECT_EQ(MergeFortuneItems(rig.game.GetDataTables(), ids), expected) << "a unit count of 0 counts as 1";
}

TEST(FortuneBox, CountsOnlyCookiePricedThingsAndNeverDividesByZero)
{
    GameDataRig rig(Tables());
    const CGameDataTables& tables = rig.game.GetDataTables();
    // Worth is units times price over pack size: 30 balls at 40 for ten give 120. The stack counts
    // at its sale price of 20, not 50. The bare ball has no pack size to divide by and is worth
    // its plain price of 30. The Zel potion adds neither cookies nor a row, so the last case is 20
    // + 25 in two rows.
    const struct {
        std::vector<ItemTypeId> ids;
        uint32_t cookies;
        size_t rows;
    } cases[] = {
        {{kPotion, kPotion}, 50, 1}, {{kZelPotion}, 0, 0}, {{kBall, kBall, kBall}, 120, 1},
        {{kNoUnitBall}, 30, 1},      {{kStack}, 20, 1},    {{kZelPotion, kStack, kPotion}, 45, 2},
    };
    for (const auto& c : cases) {
        const FortuneValue value = ValueFortune(tables, MergeFortuneItems(tables, c.ids));
        // The value is kept in tenths of a cookie.
        EXPECT_EQ(value.tenths / 10, c.cookies) << c.ids.size();
        EXPECT_EQ(value.listed.size(), c.rows) << c.ids.size();
    }
}

} // namespace
