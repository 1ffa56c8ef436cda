/*
 * Checks how received gifts are grouped into rows, what count a row shows, how many copies the
 * player already owns, and the texts of a gift's note. Groups hold pointers to the gift records,
 * not copies, so the list of gifts has to outlive them. Tests that look up item data build their
 * tables from GiftTables(), add what they need and then load them with a GameDataRig. The
 * remaining tests work on records and texts alone.
 */
#include "myroom/rooms/gift_rules.h"

#include "base/encoding.h"
#include "support/gamedata/game_data_rig.h"

#include "shown_category.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kBall = MakeItemId(ItemType::Ball, 3);
constexpr ItemTypeId kLooseBall = MakeItemId(ItemType::Ball, 4);
constexpr ItemTypeId kPotion = MakeItemId(ItemType::Item, 1);
// The bit 0x2000000 in the number marks an item that is counted. This one and the potion both get
// a pack size of 5 below, but only here does it enter the row's count.
constexpr ItemTypeId kBundle = MakeItemId(ItemType::Item, 0x2000000 | 2);
constexpr ItemTypeId kCharm = MakeItemId(ItemType::AuxPart, 1);
constexpr ItemTypeId kShirt = PartId(0, 0, 1);

// Sender, message and amount have defaults so that two gifts differ only in what a test spells
// out, since a difference in any of them separates the rows.
GiftRecord Gift(uint32_t serial, ItemTypeId id, std::string_view sender = "ann", std::string_view message = "hi",
                uint16_t amount = 1)
{
    GiftRecord gift;
    gift.serial = serial;
    gift.itemId = id;
    gift.sender = sender;
    gift.message = message;
    gift.amount = amount;
    return gift;
}

// Replaces the pointers by serial numbers, which makes the grouping and its order comparable at
// once. It reads through the pointers, so the gifts must still exist.
std::vector<std::vector<uint32_t>> Serials(const std::vector<GiftGroup>& groups)
{
    std::vector<std::vector<uint32_t>> serials;
    for (const GiftGroup& group : groups) {
        auto& row = serials.emplace_back();
        for (const GiftRecord* gift : group)
            row.push_back(gift->serial);
    }
    return serials;
}

DataArchiveWriter GiftTables()
{
    DataArchiveWriter tables = SampleTables();
    tables.Add<BallData>(kBall, "Ten balls").packSize = 10;
    tables.Add<BallData>(kLooseBall, "A ball").packSize = 0;
    tables.Add<ItemData>(kPotion, "Potion").packSize = 5;
    tables.Add<ItemData>(kBundle, "Bundle").packSize = 5;
    tables.Add<AuxPartData>(kCharm, "Charm").packSize = 0;
    AddPart(tables, 0, 0, 1, SlotBit(0));
    return tables;
}

TEST(GiftGroups, EqualGiftsOfOneSenderShareARowZelNever)
{
    std::list<GiftRecord> gifts = {
        Gift(1, kBall),
        Gift(2, kShirt),
        Gift(3, kBall),
        Gift(4, kZelGiftId, "ann", "hi", 500),
        Gift(5, kZelGiftId, "ann", "hi", 500),
        Gift(6, kBall, "bob"),          // another sender
        Gift(7, kBall, "ann", "hello"), // another note
        Gift(8, kBall, "ann", "hi", 2), // another amount
        Gift(9, kShirt),
        Gift(10, kBall),
    };
    const std::vector<GiftGroup> groups = GroupGifts(gifts);
    // Rows stand in the order of their first gift, and gifts between equal ones do not split a
    // group: 10 still joins 1 and 3. Gifts 4 and 5 agree in everything but the serial and yet keep
    // a row each, as they are zel.
    EXPECT_EQ(Serials(groups), (std::vector<std::vector<uint32_t>>{{1, 3, 10}, {2, 9}, {4}, {5}, {6}, {7}, {8}}));
    EXPECT_EQ(groups[0][1], &*std::next(gifts.begin(), 2)); // the groups point into the list
}

TEST(GiftGroups, RowCountsByKind)
{
    GameDataRig rig(GiftTables());
    const CGameDataTables& tables = GetGameDataTables();
    std::list<GiftRecord> gifts;
    // Makes one group of equal gifts and counts it. At least one copy is needed, because front()
    // of an empty vector is undefined. The list lives outside the lambda, as the group points into
    // it.
    const auto count = [&](ItemTypeId id, size_t copies) {
        gifts.clear();
        for (size_t i = 0; i < copies; ++i)
            gifts.push_back(Gift(static_cast<uint32_t>(i), id));
        return GiftRowCount(tables, GroupGifts(gifts).front());
    };
    // Three gifts of a pack of ten: 3 * 10.
    EXPECT_EQ(count(kBall, 3), 30);
    EXPECT_EQ(count(kLooseBall, 3), std::nullopt); // no pack size: no count drawn
    EXPECT_EQ(count(kBundle, 2), 10);
    EXPECT_EQ(count(kPotion, 2), 2); // not counted: the pack size does not matter
    // A pack size of 0 hides the count only for the ball above; an accessory still shows the
    // number of gifts.
    EXPECT_EQ(count(kCharm, 2), 2);
    EXPECT_EQ(count(kShirt, 2), 2);
    EXPECT_EQ(GiftRowCount(tables, {}), std::nullopt);
}

TEST(GiftGroups, OwnedCopiesCountOnlyKnownThings)
{
    DataArchiveWriter tables = GiftTables();
    HairStyleData& red = tables.Add<HairStyleData>(MakeItemId(ItemType::HairStyle, 1), "Red");
    // A hair style has no inventory entry of its own here. It counts as owned because character 1
    // below wears hair colour 3, matching both fields of this record.
    red.characterSerial = 1;
    red.hairColour = 3;
    GameDataRig rig(tables);
    Inventory& inventory = rig.game.inventory;
    OwnedItemRecord shirt, stranger;
    shirt.itemId = kShirt;
    stranger.itemId = PartId(0, 0, 9); // no record
    inventory.parts = {shirt, shirt, stranger};
    EquipmentRecord girl;
    girl.characterId = CharacterId(1);
    girl.SetColours(3, 0);
    inventory.characters[5] = girl;

    const CGameDataTables& data = GetGameDataTables();
    EXPECT_EQ(CountOwned(inventory, data, kShirt), 2);
    // The inventory does hold this part, but the tables do not know it, so it counts as none.
    EXPECT_EQ(CountOwned(inventory, data, stranger.itemId), 0);
    EXPECT_EQ(CountOwned(inventory, data, CharacterId(1)), 1);
    EXPECT_EQ(CountOwned(inventory, data, CharacterId(0)), 0);
    EXPECT_EQ(CountOwned(inventory, data, red.id), 1);
    EXPECT_EQ(CountOwned(inventory, data, MakeItemId(ItemType::CaddieItem, 1)), 0);
}

// A caddie rests when it has a rehire fee and no contract days left. The cookie caddie has both
// and still does not rest, because of its price flag.
TEST(GiftGroups, RestingCaddieRefusesItsCostume)
{
    DataArchiveWriter tables = GiftTables();
    tables.Add<CaddieData>(MakeItemId(ItemType::Caddie, 2), "Resting").rehireFee = 100;
    CaddieData& cookie = tables.Add<CaddieData>(MakeItemId(ItemType::Caddie, 3), "Cookie caddie");
    cookie.rehireFee = 100;
    cookie.flags = ItemBaseData::kCookiePrice;
    GameDataRig rig(tables);
    Inventory& inventory = rig.game.inventory;
    // Entries are keyed by serial, so hiring again under the same serial replaces the earlier
    // record. The last step relies on this to give caddie 2 five more days.
    const auto hire = [&](uint32_t serial, uint32_t caddie, uint8_t days) {
        OwnedCaddieRecord record;
        record.serial = serial;
        record.caddieId = MakeItemId(ItemType::Caddie, caddie);
        record.SetContractDaysLeft(days);
        inventory.caddies[serial] = record;
    };
    hire(1, 2, 0);
    hire(2, 3, 0);
    hire(3, 0, 0); // the sample caddie never rests
    // The costume's id carries the number of its caddie from bit 21 upwards; this is how the rule
    // finds the caddie to check.
    const auto costume = [](uint32_t caddie) { return MakeItemId(ItemType::CaddieItem, caddie << 21 | 1); };
    const CGameDataTables& data = GetGameDataTables();
    EXPECT_TRUE(IsCostumeOfRestingCaddie(inventory, data, costume(2)));
    EXPECT_FALSE(IsCostumeOfRestingCaddie(inventory, data, costume(3)));
    EXPECT_FALSE(IsCostumeOfRestingCaddie(inventory, data, costume(0)));
    EXPECT_FALSE(IsCostumeOfRestingCaddie(inventory, data, costume(9))); // not owned
    hire(1, 2, 5);
    EXPECT_FALSE(IsCostumeOfRestingCaddie(inventory, data, costume(2)));
}

TEST(GiftGroups, NoteShowsDayMonthYearAndTheTime)
{
    // No translations are given, so the note is expected in the Korean wording of the source.
    const TestTexts asWritten;
    GiftRecord gift = Gift(1, kBall, "ann", "for you");
    gift.sentAt = "2006-12-13 15:06:28";
    EXPECT_EQ(GiftDate(gift.sentAt), "13-12-2006");
    EXPECT_EQ(GiftTime(gift.sentAt), "15:06:28");
    EXPECT_EQ(GiftNote(gift), std::string("ann") + "님께서 선물을 보냈습니다.\n\n"_ko +
                                  "보낸 날짜 : 13-12-2006\n\n"_ko + "보낸 시간 : 15:06:28\n\n"_ko +
                                  "메세지    : for you\n\n"_ko);
    // A date cut short gives what there is, and no time.
    EXPECT_EQ(GiftDate("2006-1"), "-1-2006");
    EXPECT_EQ(GiftTime("2006-12-13"), "");
    EXPECT_TRUE(CanAnswerGift(gift));
    // The sender decides whether a gift can be answered; the item and the message are the same
    // kind as in an ordinary gift.
    EXPECT_FALSE(CanAnswerGift(Gift(2, kBall, "@GM")));
}

TEST(GiftGroups, CategoryTexts)
{
    const TestTexts texts{{"선물함"_ko, "Gift box"}};
    // The category is recognised from the text as shown, even with a blank before it and a line
    // end behind it.
    EXPECT_EQ(GiftCategoryOf(Shown("내다이어리"_ko, " ", "\r\n")), GiftCategory::Diary);
    EXPECT_EQ(GiftCategoryOf(Shown("선물함"_ko)), GiftCategory::Box);
    EXPECT_EQ(GiftCategoryOf(""), GiftCategory::Box);
}

} // namespace
