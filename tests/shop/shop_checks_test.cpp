/*
 * Checks the rules that decide whether a cart may be bought or a present sent. The tests set up an
 * inventory and a CheckoutState that refers to it, turn item ids into checkout lines with their
 * owned counts, and compare the verdict: a refusal text, a special kind such as a resting caddie,
 * or a confirmation with its question. Gifts go through a GiftState of their own. Changes to the
 * inventory show in the next check, so a test can move step by step from one rule to the next.
 */
#include "base/encoding.h"
#include "shop/shop_checks.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t kCookies = ItemBaseData::kCookiePrice;
constexpr ItemTypeId kShirt = 0x08004001;
constexpr ItemTypeId kCookieShirt = 0x08004004;
constexpr ItemTypeId kSet = MakeItemId(ItemType::SetItem, kCharacterSet << 21 | 1);
constexpr ItemTypeId kPotion = MakeItemId(ItemType::Item, 1);
constexpr ItemTypeId kCookiePotion = MakeItemId(ItemType::Item, 2);
constexpr ItemTypeId kStack = MakeItemId(ItemType::Item, 0x2000000 | 3);
constexpr ItemTypeId kOldSale = MakeItemId(ItemType::Item, 4);
constexpr ItemTypeId kHat = MakeItemId(ItemType::CaddieItem, 1);
constexpr ItemTypeId kCostly = MakeItemId(ItemType::Item, 5);
constexpr ItemTypeId kCookieCostly = MakeItemId(ItemType::Item, 6);
constexpr ItemTypeId kDye = MakeItemId(ItemType::HairStyle, 1);
constexpr ItemTypeId kRestingCaddie = MakeItemId(ItemType::Caddie, 1);
constexpr ItemTypeId kPresent = MakeItemId(ItemType::Item, 7);
// The 1 at bit 21 ties this decoration to kRestingCaddie, whose number is 1; kHat has 0 there and
// goes with the sample caddie.
constexpr ItemTypeId kRestingHat = MakeItemId(ItemType::CaddieItem, 1u << 21 | 1);

DataArchiveWriter Shop()
{
    DataArchiveWriter tables = SampleTables();
    AddPart(tables, 0, 2, 1, 0b100).flags = 4;
    AddPart(tables, 0, 2, 4, 0b100).flags = 4 | kCookies;
    SetItemData& set = tables.Add<SetItemData>(kSet, "Outfit");
    set.flags = 4;
    // The character, one part for Zel and one for cookies, so that a count over the set can tell
    // the two prices apart.
    set.itemCount = 3;
    set.itemIds = {CharacterId(0), kShirt, kCookieShirt};
    tables.Add<ItemData>(kPotion, "Potion").flags = 4;
    tables.Add<ItemData>(kCookiePotion, "Cookie potion").flags = 4 | kCookies;
    ItemData& stack = tables.Add<ItemData>(kStack, "Stack");
    stack.flags = 4;
    // One purchase adds ten pieces, which is what the count limit is tested with.
    stack.packSize = 10;
    ItemData& old = tables.Add<ItemData>(kOldSale, "Old");
    old.flags = 4;
    // More than two years before the fixture's server time, so the sale has ended.
    old.saleEnd.year = 2005;
    old.saleEnd.month = 1;
    old.saleEnd.day = 1;
    CaddieItemData& hat = tables.Add<CaddieItemData>(kHat, "Hat");
    hat.flags = 4;
    hat.rentalPrices = {100, 0, 900, 1500, 0};
    tables.Add<CaddieItemData>(kRestingHat, "Resting hat").flags = 4;
    tables.Add<CaddieData>(kRestingCaddie, "Resting").rehireFee = 500;
    ItemData& costly = tables.Add<ItemData>(kCostly, "Costly");
    costly.flags = 4;
    costly.price = 5000;
    ItemData& cookieCostly = tables.Add<ItemData>(kCookieCostly, "Cookie costly");
    cookieCostly.flags = 4 | kCookies;
    cookieCostly.price = 50;
    HairStyleData& dye = tables.Add<HairStyleData>(kDye, "Dye");
    dye.flags = 4;
    dye.hairColour = 2;
    dye.characterSerial = 0;
    ItemData& present = tables.Add<ItemData>(kPresent, "Present");
    present.flags = 4;
    present.price = 999;
    return tables;
}

FriendRecord Friend(std::string_view name, uint8_t flags)
{
    FriendRecord entry;
    entry.loginName = name;
    entry.flags = flags;
    return entry;
}

OwnedItemRecord Owned(ItemTypeId id, int count = 1)
{
    OwnedItemRecord record;
    record.itemId = id;
    record.SetCount(count);
    return record;
}

// Starts with one sample caddie, and a server time in March 2007, which lies after the old sale's
// end and outside the year end. Tests alter the inventory or the state and then check again.
class ShopChecksTest : public testing::Test {
protected:
    ShopChecksTest()
    {
        OwnedCaddieRecord caddie;
        caddie.serial = 1;
        caddie.caddieId = kSampleCaddieId;
        inventory.caddies[1] = caddie;
        state.serverTime.year = 2007;
        state.serverTime.month = 3;
        state.serverTime.day = 1;
    }

    const ItemBaseData* Find(ItemTypeId id) const { return tables.FindAny(id); }
    CheckoutVerdict Check(std::vector<CheckoutLine> lines) const { return CheckCheckout(state, lines); }
    // Counts the owned copies at the moment of the call, so the inventory must be set up before
    // the line is made. The id needs a record, as the result of Find is dereferenced.
    CheckoutLine Line(ItemTypeId id, int period = 1) const
    {
        return {Find(id), CountOwnedForLine(inventory, tables, *Find(id)), period};
    }

    GameDataRig rig{Shop()};
    const CGameDataTables& tables = GetGameDataTables();
    Inventory inventory;
    // Refers to the inventory above rather than copying it, which is why a verdict can point at
    // one of its caddies. Declared last, after what it refers to.
    CheckoutState state{.inventory = inventory, .tables = tables, .playerLevel = 10, .zel = 18400, .cookies = 100};
};

TEST_F(ShopChecksTest, CartsAreRefusedBySaleKind)
{
    // Flag 4 alone passes both checks, 8 alone passes as a gift, and 12, which is both together,
    // passes as a purchase.
    ItemBaseData giftOnly, buyOnly, both;
    giftOnly.flags = 8;
    buyOnly.flags = 12;
    both.flags = 4;
    const std::vector<const ItemBaseData*> empty, gift = {&both, &giftOnly}, buy = {&buyOnly, &both};
    // An empty text means no refusal. One unsuitable item is enough to refuse the whole cart,
    // whatever else is in it.
    EXPECT_EQ(CheckoutCartRefusal(empty), std::string_view("구매할 상품을 선택해 주십시오"_ko));
    EXPECT_EQ(CheckoutCartRefusal(gift), std::string_view("구매할 수 없는 상품이 포함되어 있습니다."_ko));
    EXPECT_EQ(CheckoutCartRefusal(buy), "");
    EXPECT_EQ(GiftCartRefusal(buy, true), std::string_view("선물할 수 없는 상품이 포함되어 있습니다."_ko));
    EXPECT_EQ(GiftCartRefusal(gift, true), "");
    // The same cart passed above, so the refusal comes from the account, which may not give.
    EXPECT_EQ(GiftCartRefusal(gift, false), std::string_view("선물하기를 할 수 없는 계정입니다."_ko));
}

TEST_F(ShopChecksTest, OwnedCountsFollowTheirLists)
{
    // Two shirts, one cookie shirt and a part that has no record in the tables.
    inventory.parts = {Owned(kShirt), Owned(kShirt), Owned(kCookieShirt), Owned(0x08004777)};
    EXPECT_EQ(CountOwned(inventory, tables, kShirt, false), 2);
    EXPECT_EQ(CountOwned(inventory, tables, kCookieShirt, false), 1);
    // The last argument leaves out items priced in cookies.
    EXPECT_EQ(CountOwned(inventory, tables, kCookieShirt, true), 0);
    EXPECT_EQ(CountOwned(inventory, tables, 0x08004777, false), 0); // no record
    // A set counts the owned copies of its contents: two shirts and one cookie shirt make 3, the
    // character adds none. Without cookie items, 2 remain.
    EXPECT_EQ(CountOwned(inventory, tables, kSet, false), 3);
    EXPECT_EQ(CountOwned(inventory, tables, kSet, true), 2);
    // A hair style and the id 0 both count as one, though the inventory holds neither.
    EXPECT_EQ(CountOwned(inventory, tables, kDye, false), 1);
    EXPECT_EQ(CountOwned(inventory, tables, 0, false), 1);
    EXPECT_EQ(CountOwned(inventory, tables, kSampleCaddieId, false), 1);
    EXPECT_EQ(CountOwnedForLine(inventory, tables, *Find(kSet)), 3);

    const std::vector<const ItemBaseData*> cart = {Find(kSet), Find(kPotion)};
    const std::vector<CheckoutLine> lines = MakeCheckoutLines(inventory, tables, cart);
    ASSERT_EQ(lines.size(), 2u);
    // The lines keep the cart's order, and each starts with the default rental period.
    EXPECT_EQ(lines[0].owned, 3);
    EXPECT_EQ(lines[1].owned, 0);
    EXPECT_EQ(lines[1].period, kDefaultRentalPeriod);
}

TEST_F(ShopChecksTest, RefusalsComeInOrder)
{
    ItemBaseData high;
    high.id = kPotion;
    high.flags = 4;
    // One above the player's level of 10.
    high.level = 11;
    EXPECT_EQ(Check({{&high}}).text, std::string_view("현재 레벨로는 구입할 수 없습니다"_ko));

    // Without the fixture's caddie there is nobody to wear the hat.
    inventory.caddies.clear();
    EXPECT_EQ(Check({Line(kHat)}).text, std::string_view("꾸미기할 캐디를 가지고 있지 않습니다."_ko));
    OwnedCaddieRecord resting;
    resting.caddieId = kRestingCaddie;
    resting.contract = OwnedCaddieRecord::kUnderContract;
    inventory.caddies[2] = resting;
    const CheckoutVerdict rest = Check({Line(kRestingHat)});
    EXPECT_EQ(rest.kind, CheckoutVerdict::Kind::RestingCaddie);
    // The verdict points at the caddie in the inventory itself, so the caller knows which one is
    // resting.
    EXPECT_EQ(rest.caddie, &inventory.caddies[2]);

    inventory.parts = {Owned(kShirt)};
    EXPECT_EQ(Check({Line(kShirt)}).text, std::string_view("이미 가지고 있는 물건을 구입할 수 없습니다"_ko));

    // A pack of ten would make 32770, more than a signed 16-bit count can hold. With 32757 it
    // makes exactly 32767, which is still allowed.
    inventory.items = {Owned(kStack, 32760)};
    EXPECT_EQ(Check({Line(kStack)}).text, std::string_view("더 이상 아이템을 구매할 수 없습니다."_ko));
    inventory.items = {Owned(kStack, 32757)};
    EXPECT_EQ(Check({Line(kStack)}).kind, CheckoutVerdict::Kind::Confirm);

    EXPECT_EQ(Check({Line(kOldSale)}).text, std::string_view("판매기간을 확인해 주세요."_ko));
}

TEST_F(ShopChecksTest, AHairDyeIsRefusedOnlyForTheColourOfTheCharacterItColours)
{
    // Two copies of one character: the current one is dyed, the other already has the dye's colour.
    EquipmentRecord character;
    character.characterId = CharacterId(0);
    character.serial = 1;
    character.colours = 2;
    inventory.characters[1] = character;
    // The map holds a copy, so the same record can be changed and stored again as the second one.
    // Its colour 5 differs from the dye's 2.
    character.serial = 2;
    character.colours = 5;
    inventory.characters[2] = character;
    const std::string_view sameColour = "해당캐릭터는 선택한 염색약과 같은 색의 염색을 하고 있습니다"_ko;

    // The current character decides. Serial 1 already has colour 2, but it is not the one to be
    // dyed, so the purchase may go on.
    state.currentCharacter = 2;
    const CheckoutVerdict dyed = Check({Line(kDye)});
    EXPECT_EQ(dyed.kind, CheckoutVerdict::Kind::Confirm);
    EXPECT_EQ(dyed.confirm, ConfirmKind::HairDye);
    state.currentCharacter = 1;
    EXPECT_EQ(Check({Line(kDye)}).text, sameColour);
    // A current character of another kind leaves the first copy to be dyed.
    state.currentCharacter = 7;
    EXPECT_EQ(Check({Line(kDye)}).text, sameColour);
    inventory.characters[1].colours = 0;
    EXPECT_EQ(Check({Line(kDye)}).kind, CheckoutVerdict::Kind::Confirm);
}

TEST_F(ShopChecksTest, ManyOwnedItemsLeaveOnlyCookieItemsOutsideTheYearEnd)
{
    // One more than the limit. A full list of exactly kMaxOwnedItems still allows a purchase, as
    // the end of this test shows.
    inventory.items.assign(kMaxOwnedItems + 1, Owned(kPotion));
    EXPECT_EQ(Check({Line(kCookiePotion)}).kind, CheckoutVerdict::Kind::Confirm);
    EXPECT_EQ(Check({Line(kPotion)}).text, std::string_view("더 이상 아이템을 구매할 수 없습니다."_ko));
    // Starts from an empty time so that nothing of the March date is left. On this December day
    // the exception for cookie items no longer holds.
    state.serverTime = SystemTime{};
    state.serverTime.year = 2006;
    state.serverTime.month = 12;
    state.serverTime.day = 20;
    EXPECT_EQ(Check({Line(kCookiePotion)}).text, std::string_view("더 이상 아이템을 구매할 수 없습니다."_ko));
    inventory.items.resize(kMaxOwnedItems);
    EXPECT_EQ(Check({Line(kPotion)}).kind, CheckoutVerdict::Kind::Confirm);
}

TEST_F(ShopChecksTest, BalancesAndConfirmations)
{
    // The price is 5000: one Zel less is refused, the exact amount is enough.
    state.zel = 4999;
    EXPECT_EQ(Check({Line(kCostly)}).text, std::string_view("젤이 모자랍니다.\n게임에 참여해서 젤을 모으세요."_ko));
    state.zel = 5000;
    EXPECT_EQ(Check({Line(kCostly)}).kind, CheckoutVerdict::Kind::Confirm);
    // The quantity multiplies the price: 2 times 50 is just the 100 cookies at hand, 3 times 50 is
    // 150. Too few cookies give a kind of their own instead of a text.
    state.quantity = 2;
    EXPECT_EQ(Check({Line(kCookieCostly)}).kind, CheckoutVerdict::Kind::Confirm);
    state.quantity = 3;
    EXPECT_EQ(Check({Line(kCookieCostly)}).kind, CheckoutVerdict::Kind::ShortOfCookies);
    // Back to one, so the larger quantity doesn't carry over into the checks below.
    state.quantity = 1;

    const CheckoutVerdict plain = Check({Line(kPotion)});
    EXPECT_EQ(plain.confirm, ConfirmKind::Plain);
    EXPECT_EQ(plain.text, std::string_view("\\c0xffff0000\\c정말 구입하시겠습니까?"_ko));
    // A dye and then a decoration ask the decoration's question.
    EXPECT_EQ(Check({Line(kDye), Line(kHat, 2)}).confirm, ConfirmKind::Decoration);
    // The caddie now wears the very hat being bought, so the purchase prolongs it instead of
    // putting on a new one. Once its hours are at the maximum, it is refused.
    inventory.caddies[1].costumeId = kHat;
    EXPECT_EQ(Check({Line(kHat, 2)}).confirm, ConfirmKind::Extension);
    inventory.caddies[1].costumeHours = kMaxDecorationHours;
    EXPECT_EQ(Check({Line(kHat, 2)}).text, std::string_view("더이상 구입이 불가능합니다."_ko));
}

TEST_F(ShopChecksTest, GiftsGoOnlyToAConfirmedMutualFriendWhoIsNotOneself)
{
    // Robin is an accepted friend, "oneway" is online but not accepted, and "alex" is the player's
    // own account. Listing alex as accepted lets that case get past the friend rule to the one
    // about oneself.
    const FriendRecord friends[] = {Friend("robin", FriendRecord::kAccepted), Friend("oneway", FriendRecord::kOnline),
                                    Friend("alex", FriendRecord::kAccepted)};
    // Varies the parts that the rules depend on; the rest of the state is the same in each case.
    // The present is always kPresent.
    const auto check = [&](std::string_view confirmed, std::string_view field, UserNumber id, bool mayGive,
                           int64_t zel) {
        const GiftState gift{.tables = tables,
                             .friends = friends,
                             .confirmedName = confirmed,
                             .receiverText = field,
                             .receiverId = id,
                             .ownAccountName = "alex",
                             .accountMayGive = mayGive,
                             .serverTime = state.serverTime,
                             .zel = zel};
        return CheckGift(gift, *Find(kPresent), 1);
    };
    const std::string_view unconfirmed =
        "보내기 전에 받는 이가 확실히 맞는지\n꼭 \\c0xffff0000\\c'아이디확인'\\c0xff000000\\c "
        "버튼을 눌러 확인해 주세요"_ko;
    // Three ways of being unconfirmed: no confirmed name, a field that was changed after the
    // confirmation, and a name without a user number.
    EXPECT_EQ(check("", "robin", 7, true, 5000).text, unconfirmed);
    EXPECT_EQ(check("robin", "someone", 7, true, 5000).text, unconfirmed);
    EXPECT_EQ(check("robin", "robin", kNoUser, true, 5000).text, unconfirmed);
    // The upper-case name counts as the confirmed one, as the refusal is now about the account. So
    // letter case is ignored, and the name is checked before the account's right to give.
    EXPECT_EQ(check("robin", "ROBIN", 7, false, 5000).text, std::string_view("선물하기를 할 수 없는 계정입니다."_ko));
    EXPECT_EQ(check("oneway", "oneway", 7, true, 5000).text,
              std::string_view("서로 친구로 등록된 유저에게만 선물할 수 있습니다"_ko));
    EXPECT_EQ(check("alex", "alex", 7, true, 5000).text,
              std::string_view("자기 자신에게는 선물을 보낼 수 없습니다."_ko));
    // 999 Zel and its fee of 49.
    EXPECT_EQ(check("robin", "robin", 7, true, 1047).text,
              std::string_view("젤이 모자랍니다.\n게임에 참여해서 젤을 모으세요."_ko));
    EXPECT_EQ(check("robin", "robin", 7, true, 1048).kind, CheckoutVerdict::Kind::Confirm);
}

} // namespace
