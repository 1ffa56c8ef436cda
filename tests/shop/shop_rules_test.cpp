/*
 * Exercises the shop's rules: what may be sold or given, what it costs, how prices read as text,
 * how the list is ordered, and which entries a cart or a gift turns into. Tests of a single record
 * build it with Record(); those that need lookups use the ShopPrices fixture, whose tables hold
 * rented, packed, counted and plain items. Several tests share the fixture's prices, so changing
 * one record there shifts the expected totals, fees and requests together.
 */
#include "base/encoding.h"
#include "shop/shop_rules.h"

#include "engine/core/text/local_format.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t kCookies = ItemBaseData::kCookiePrice;
constexpr uint8_t kNew = ItemBaseData::kMarkNew;
constexpr uint8_t kHot = ItemBaseData::kMarkHot;

ItemBaseData Record(ItemTypeId id, uint8_t flags, uint32_t price = 0, uint32_t salePrice = 0)
{
    ItemBaseData item;
    item.id = id;
    item.flags = flags;
    item.price = price;
    item.salePrice = salePrice;
    return item;
}

TEST(ShopSaleRules, IconsAndCartChecksFollowTheSaleKind)
{
    struct Case {
        uint8_t flags;
        ShopPage page;
        bool buyIcon, giftIcon, checkOut, give;
    };
    // Flags 4, 8, 12 and 16 stand for buy and gift, gift only, buy only and display only. Icons
    // are narrower than permissions: 4 in Zel may be given yet shows no gift icon, and 28 shows
    // its icons on the Items page but not on Other, while both checks pass on either.
    const Case cases[] = {
        {4, ShopPage::Other, true, false, true, true},                // buy and gift, in Zel: no gift icon
        {4 | kCookies, ShopPage::Other, true, true, true, true},      //
        {8 | kCookies, ShopPage::Other, false, true, false, true},    // gift only
        {8, ShopPage::Other, false, false, false, true},              // gift only in Zel: neither icon
        {12 | kCookies, ShopPage::Other, true, false, true, false},   // buy only
        {16 | kCookies, ShopPage::Other, false, false, false, false}, // display only
        {0 | kCookies, ShopPage::Other, false, false, false, false},  // not for sale
        {28 | kCookies, ShopPage::Other, false, false, true, true},
        {28 | kCookies, ShopPage::Items, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int(c.flags) << " page " << int(c.page));
        const ItemBaseData item = Record(MakeItemId(ItemType::Item, 1), c.flags);
        EXPECT_EQ(ShowsBuyIcon(item, c.page), c.buyIcon);
        EXPECT_EQ(ShowsGiftIcon(item, c.page), c.giftIcon);
        EXPECT_EQ(MayCheckOut(item), c.checkOut);
        EXPECT_EQ(MayGive(item), c.give);
    }
    EXPECT_EQ(SaleKindNote(Record(1, 8)), "(선물전용)"_ko);
    EXPECT_EQ(SaleKindNote(Record(1, 12)), "(구입전용)"_ko);
    EXPECT_EQ(SaleKindNote(Record(1, 16)), "(전시용)"_ko);
    EXPECT_EQ(SaleKindNote(Record(1, 4)), "");
}

TEST(ShopSaleRules, PricesAndLevels)
{
    // A sale price counts only when it is above zero and below the plain price: 800 replaces 1000,
    // while 0, 1000 and 1200 do not.
    EXPECT_EQ(EffectivePrice(Record(1, 4, 1000, 800)), 800u);
    EXPECT_EQ(EffectivePrice(Record(1, 4, 1000, 1000)), 1000u); // equal: the plain price
    EXPECT_EQ(EffectivePrice(Record(1, 4, 1000, 0)), 1000u);
    EXPECT_EQ(EffectivePrice(Record(1, 4, 1000, 1200)), 1000u);
    ItemBaseData refundable = Record(1, 4, 1000, 800);
    refundable.secondPrice = 300;
    EXPECT_EQ(RefundPrice(refundable), 300u);

    struct Case {
        uint8_t level, flags, player;
        LevelFit fit;
    };
    // The top bit of the level byte turns a minimum into a maximum. A plain 6 makes player level 5
    // TooLow; 0x80 | 5 admits levels 2 and 5 but gives TooHigh at 6.
    const Case cases[] = {
        {5, 4, 5, LevelFit::Fits},        {6, 4, 5, LevelFit::TooLow},
        {0x80 | 5, 4, 5, LevelFit::Fits}, {0x80 | 5, 4, 6, LevelFit::TooHigh},
        {0x80 | 5, 4, 2, LevelFit::Fits}, {30, 0, 1, LevelFit::Fits}, // not for sale asks nothing
    };
    for (const Case& c : cases) {
        ItemBaseData item = Record(1, c.flags);
        item.level = c.level;
        EXPECT_EQ(CheckLevel(item, c.player), c.fit) << int(c.level) << " at " << int(c.player);
    }
}

TEST(ShopSaleRules, OnlyFiveSkinSlotsAreKnown)
{
    // The slot sits from bit 22 of the id upwards: 0 and 4 are accepted, 5 and 15 are not.
    EXPECT_TRUE(IsKnownSkinSlot(MakeItemId(ItemType::Skin, 0u << 22 | 3)));
    EXPECT_TRUE(IsKnownSkinSlot(MakeItemId(ItemType::Skin, 4u << 22 | 3)));
    EXPECT_FALSE(IsKnownSkinSlot(MakeItemId(ItemType::Skin, 5u << 22)));
    EXPECT_FALSE(IsKnownSkinSlot(MakeItemId(ItemType::Skin, 15u << 22)));
}

TEST(ShopListOrder, PadsToAPageAndSortsByMarksSlotAndId)
{
    ItemBaseData low = Record(MakeItemId(ItemType::Item, 1), 4);
    ItemBaseData high = Record(MakeItemId(ItemType::Item, 2), 4);
    // Has the lowest item id and no mark, so only its sale end can bring it to the front.
    ItemBaseData limited = Record(MakeItemId(ItemType::Item, 0), 4);
    limited.saleEnd.year = 2007;
    ItemBaseData fresh = Record(MakeItemId(ItemType::Item, 3), 4 | kNew | kHot);
    ItemBaseData hot = Record(MakeItemId(ItemType::Item, 4), 4 | kHot);
    PartData shoes, top;
    shoes.id = PartId(0, 1, 9);
    shoes.category = 4;
    top.id = PartId(0, 1, 1);
    top.category = 2;

    std::vector<ShopRow> rows = {&low, &shoes, &hot, &high, &limited, &top, &fresh};
    // Seven rows come back as eight, the last one null. Marks outrank ids: fresh (3) goes ahead of
    // hot (4), and the unmarked items follow by falling id, 2 before 1.
    OrderShopList(rows);
    // The shoes have the higher id, yet the top's lower slot goes first.
    const std::vector<ShopRow> expected = {&limited, &fresh, &hot, &high, &low, &top, &shoes, nullptr};
    EXPECT_EQ(rows, expected);

    // Nine rows stay nine, so padding fills up a short list and does not round to a multiple of
    // eight. The null put in front must sort behind the real rows.
    std::vector<ShopRow> full(9, &low);
    full[0] = nullptr;
    OrderShopList(full);
    EXPECT_EQ(full.size(), 9u);
    EXPECT_EQ(full.back(), nullptr);
}

class ShopPrices : public testing::Test {
protected:
    static DataArchiveWriter Tables()
    {
        DataArchiveWriter tables = SampleTables();
        SkinData& skin = tables.Add<SkinData>(kSkin, "Sky");
        skin.flags = 4 | kCookies;
        // Indexed by rental period, where a price of 0 means that the period is not offered. The
        // requests below turn periods 2, 3 and 4 into 15, 30 and 365 days.
        skin.rentalPrices = {0, 0, 40, 70, 500};
        CaddieItemData& hat = tables.Add<CaddieItemData>(kHat, "Hat");
        hat.flags = 4;
        hat.rentalPrices = {100, 0, 900, 1500, 0};
        ItemData& pack = tables.Add<ItemData>(kPack, "Pack of five");
        pack.flags = 4;
        pack.price = 300;
        pack.packSize = 5;
        ItemData& single = tables.Add<ItemData>(kSingle, "Single");
        single.flags = 4 | kCookies;
        single.price = 20;
        ItemData& stack = tables.Add<ItemData>(kStack, "Stack");
        stack.flags = 4;
        stack.price = 100;
        tables.Add<BallData>(kBalls, "Balls").packSize = 0;
        return tables;
    }
    static constexpr ItemTypeId kSkin = MakeItemId(ItemType::Skin, 1u << 22 | 1);
    static constexpr ItemTypeId kHat = MakeItemId(ItemType::CaddieItem, 1);
    static constexpr ItemTypeId kPack = MakeItemId(ItemType::Item, 1);
    static constexpr ItemTypeId kSingle = MakeItemId(ItemType::Item, 2);
    static constexpr ItemTypeId kStack = MakeItemId(ItemType::Item, 0x2000000 | 3);
    static constexpr ItemTypeId kBalls = MakeItemId(ItemType::Ball, 7);

    const ItemBaseData& Find(ItemTypeId id) const { return *tables.FindAny(id); }

    // Declared before tables because members are initialised in this order: the rig has to be
    // built from Tables() before the reference is taken.
    GameDataRig rig{Tables()};
    const CGameDataTables& tables = GetGameDataTables();
};

TEST_F(ShopPrices, RentedLinesPriceByPeriodOthersByTheirPrice)
{
    EXPECT_EQ(UnitPrice(tables, Find(kSkin), 2).amount, 40u);
    EXPECT_TRUE(UnitPrice(tables, Find(kSkin), 2).cookies);
    EXPECT_EQ(UnitPrice(tables, Find(kSkin), 7).amount, 0u); // out of range: nothing
    EXPECT_EQ(UnitPrice(tables, Find(kHat), 0).amount, 100u);
    EXPECT_FALSE(UnitPrice(tables, Find(kHat), 0).cookies);
    EXPECT_EQ(UnitPrice(tables, Find(kPack), 1).amount, 300u);

    // The skin's first price above zero is at index 2. The second argument is what comes back when
    // none is found; a limit of 4 reads indices 0 to 3 and so misses the 9 at index 4.
    EXPECT_EQ(FirstOfferedPeriod(*FindRentalPrices(tables, kSkin), 1), 2);
    EXPECT_EQ(FirstOfferedPeriod(RentalPrices{}, 1), 1);
    EXPECT_EQ(FirstOfferedPeriod(RentalPrices{0, 0, 0, 0, 9}, 1, 4), 1); // a gift's decoration looks at four
    const RentalPrices& hat = *FindRentalPrices(tables, kHat);
    std::vector<size_t> offered;
    for (size_t i = 0; i < kRentalDays.size(); ++i) {
        if (CheckoutOffersDecorationPeriod(hat, i)) {
            offered.push_back(i);
        }
    }
    EXPECT_EQ(offered, (std::vector<size_t>{0, 2, 3}));

    // The third member picks the rental period: the skin costs 70 cookies at 3, the hat 900 Zel at
    // 2. The pack is not rented and costs 300 Zel whatever its period. Each currency has its own
    // sum, 1200 Zel and 90 cookies.
    const CheckoutLine lines[] = {{&Find(kSkin), 0, 3}, {&Find(kHat), 0, 2}, {&Find(kPack), 0, 1}, {&Find(kSingle)}};
    const Totals totals = SumUnitPrices(tables, lines);
    EXPECT_EQ(totals.zel, 900 + 300);
    EXPECT_EQ(totals.cookies, 70 + 20);
}

TEST_F(ShopPrices, GiftFeeIsFivePercentOfZelOnly)
{
    // The fee rounds down: 5% of 999 is 49.95 and gives 49, 5% of 19 is 0.95 and gives 0.
    EXPECT_EQ(GiftFee({999, false}), 49u);
    EXPECT_EQ(GiftFee({999, true}), 0u);
    EXPECT_EQ(GiftFee({19, false}), 0u);
    EXPECT_EQ(GiftUnitPrice(tables, Find(kPack), 1).amount, 315u);
    EXPECT_EQ(GiftUnitPrice(tables, Find(kSingle), 1).amount, 20u);
    EXPECT_EQ(GiftUnitPrice(tables, Find(kHat), 2).amount, 945u);
}

TEST(ShopBalance, NeverGoesBelowZero)
{
    EXPECT_EQ(Pay(18400, 1048).left, 17352);
    EXPECT_TRUE(Pay(100, 100).Enough());
    const Balance poor = Pay(100, 250);
    EXPECT_EQ(poor.left, 0);
    EXPECT_EQ(poor.shortBy, 150);
    EXPECT_FALSE(poor.Enough());
    // A negative balance counts as zero: the shortfall is 10, not 15.
    EXPECT_EQ(Pay(-5, 10).left, 0);
    EXPECT_EQ(Pay(-5, 10).shortBy, 10);
}

TEST(ShopPriceTexts, ListCellsAndMoneyFields)
{
    // The texts are in the user's language, which another test of this program may have loaded.
    const auto local = [](const char* format, auto... numbers) { return FormatLocal(format, numbers...); };
    // A reduced price is split into a struck part and a reduced part, the latter with a leading
    // space. The plain part then holds just the cookie prefix, or nothing for Zel; without a
    // reduction it holds the whole text and the struck part is empty.
    const PriceText zel = ListPriceText(Record(1, 4, 1000, 800));
    EXPECT_EQ(zel.plain, "");
    EXPECT_EQ(zel.struck, local("%d젤"_ko, 1000));
    EXPECT_EQ(zel.reduced, local(" %d젤"_ko, 800));
    const PriceText cookies = ListPriceText(Record(1, 4 | kCookies, 30, 20));
    EXPECT_EQ(cookies.plain, local("쿠키 "_ko));
    EXPECT_EQ(cookies.struck, local("%d개(CK)"_ko, 30));
    EXPECT_EQ(cookies.reduced, local(" %d개(CK)"_ko, 20));
    EXPECT_EQ(ListPriceText(Record(1, 4 | kCookies, 30, 30)).plain, local("쿠키 %d개"_ko, 30));
    EXPECT_TRUE(ListPriceText(Record(1, 4, 30, 30)).struck.empty());

    EXPECT_EQ(ZelText(18400), "18.400" + local("젤"_ko));
    EXPECT_EQ(MoneyLeftText(Pay(18400, 1048), false), "17.352" + local("젤"_ko));
    // When money is missing, the text shows the gap instead of what is left: 2350 - 100 gives
    // 2.250.
    EXPECT_EQ(MoneyLeftText(Pay(100, 2350), false), "2.250" + local(" 부족"_ko));
    EXPECT_EQ(MoneyLeftText(Pay(100, 30), true), local("쿠키 %d개"_ko, 70));
    EXPECT_EQ(GiftZelText(999), local("%d젤 + %d젤(수수료)"_ko, 999, 49));
}

TEST(ShopQuantity, TypedTextIsReadAndClamped)
{
    struct Case {
        std::string_view text;
        int checkout, gift;
    };
    // Leading digits are enough, so 12x reads as 12. Text without a number ends at 1, and
    // 99999999999, too large for a 32-bit int, still ends at each maximum instead of wrapping to a
    // small or negative value.
    const Case cases[] = {{"3", 3, 3},     {"0", 1, 1}, {"-4", 1, 1},    {"abc", 1, 1},
                          {"150", 99, 10}, {"", 1, 1},  {"12x", 12, 10}, {"99999999999", 99, 10}};
    for (const Case& c : cases) {
        const int n = ParseQuantity(c.text);
        EXPECT_EQ(ClampQuantity(n, kMaxCheckoutQuantity), c.checkout) << c.text;
        EXPECT_EQ(ClampQuantity(n, kMaxGiftQuantity), c.gift) << c.text;
    }
}

TEST_F(ShopPrices, UnitCountsOfZeroCountAsOne)
{
    EXPECT_EQ(UnitsPerPurchase(tables, kPack), 5);
    EXPECT_EQ(UnitsPerPurchase(tables, kSingle), 1);
    EXPECT_EQ(UnitsPerPurchase(tables, kBalls), 1);
    EXPECT_EQ(UnitsPerPurchase(tables, MakeItemId(ItemType::Item, 99)), 1); // no record
}

TEST_F(ShopPrices, QuantityControlsBelongToAOneLineCart)
{
    const CheckoutLine pack{&Find(kPack)}, single{&Find(kSingle)}, stack{&Find(kStack)}, skin{&Find(kSkin)};
    struct Case {
        std::vector<CheckoutLine> lines;
        bool offers;
        int start;
    };
    // Of these carts, only the lone single item gets the control. The pack starts at its 5 units,
    // the stack has a counted id, the skin is rented, and a cart of two lines starts at 1 even
    // when the pack comes first.
    const Case cases[] = {
        {{single}, true, 1}, {{pack}, false, 5},         {{stack}, false, 1},
        {{skin}, false, 1},  {{pack, single}, false, 1}, {{single, pack}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.size());
        EXPECT_EQ(OffersQuantity(tables, c.lines), c.offers);
        EXPECT_EQ(StartQuantity(tables, c.lines), c.start);
    }
}

TEST_F(ShopPrices, PurchaseRepeatsOnlyTheLineOfAOneLineCart)
{
    const CheckoutLine pack{&Find(kPack)}, single{&Find(kSingle)}, skin{&Find(kSkin), 0, 3}, hat{&Find(kHat), 0, 2};

    // A lone pack becomes one entry per unit. unitCount is set for these copies but not for a
    // typed quantity, as the next request shows. Lines that are not rented carry 7 days here.
    const PurchaseRequest five = BuildPurchase(tables, std::vector{pack}, 5);
    EXPECT_TRUE(five.unitCount);
    EXPECT_EQ(five.entries, std::vector<PurchaseEntry>(5, {kPack, 7}));

    const PurchaseRequest typed = BuildPurchase(tables, std::vector{single}, 3);
    EXPECT_FALSE(typed.unitCount);
    EXPECT_EQ(typed.entries, std::vector<PurchaseEntry>(3, {kSingle, 7}));

    // A unit count does not turn a cart of several lines into copies of its first one.
    const PurchaseRequest mixed = BuildPurchase(tables, std::vector{pack, skin, hat}, 5);
    EXPECT_FALSE(mixed.unitCount);
    // Periods 3 and 2 become 30 and 15 days, and the quantity of 5 has no effect.
    EXPECT_EQ(mixed.entries, (std::vector<PurchaseEntry>{{kPack, 7}, {kSkin, 30}, {kHat, 15}}));

    EXPECT_EQ(BuildPurchase(tables, std::vector{single}, 500).entries.size(), 99u);
    EXPECT_EQ(BuildPurchase(tables, std::vector{single}, 0).entries.size(), 1u);
}

TEST_F(ShopPrices, GiftCarriesNoDaysUnlessRentedAndAtMostTenPieces)
{
    // Unlike in a purchase, an item that is not rented carries 0 days, even though period 1 is
    // passed.
    const PurchaseRequest one = BuildGift(tables, Find(kSingle), 1, 1);
    EXPECT_FALSE(one.unitCount);
    EXPECT_EQ(one.entries, (std::vector<PurchaseEntry>{{kSingle, 0}}));

    const PurchaseRequest many = BuildGift(tables, Find(kSingle), 1, 40);
    EXPECT_FALSE(many.unitCount);
    EXPECT_EQ(many.entries, std::vector<PurchaseEntry>(10, {kSingle, 0}));

    const PurchaseRequest pack = BuildGift(tables, Find(kPack), 1, 5);
    EXPECT_TRUE(pack.unitCount);
    EXPECT_EQ(pack.entries.size(), 5u);

    EXPECT_EQ(BuildGift(tables, Find(kSkin), 4, 1).entries, (std::vector<PurchaseEntry>{{kSkin, 365}}));
    EXPECT_EQ(BuildGift(tables, Find(kSingle), 1, -3).entries.size(), 1u);
}

} // namespace
