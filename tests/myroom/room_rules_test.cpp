// The collection's, the skin room's and the dress room's lists.
#include "myroom/rooms/collection_rules.h"
#include "myroom/rooms/dress_rules.h"
#include "myroom/rooms/skin_rules.h"

#include "base/encoding.h"
#include "support/gamedata/game_data_rig.h"
#include "support/my_rooms/owned_items.h"

#include "shown_category.h"

#include <gtest/gtest.h>

namespace {

// Sale kinds decide which caddies are listed, while contract, costume and days left decide whether
// an owned one is resting. The owned half changes one of these at a time, so each expectation has
// a single cause.
TEST(Collection, ListsCaddiesForSaleAndFindsThoseOnVacation)
{
    DataArchiveWriter tables = SampleTables();
    tables.Add<CaddieData>(MakeItemId(ItemType::Caddie, 1), "Retired").flags = 20;
    // The reference is still read for its id after another caddie is added, so the writer has to
    // keep its records in place as it grows.
    CaddieData& resting = tables.Add<CaddieData>(MakeItemId(ItemType::Caddie, 2), "Resting");
    resting.flags = static_cast<uint8_t>(ItemSaleKind::BuyOrGift);
    resting.rehireFee = 50;
    tables.Add<CaddieData>(MakeItemId(ItemType::Caddie, 3), "Gift only").flags =
        static_cast<uint8_t>(ItemSaleKind::GiftOnly);
    // The rig is built once the tables are complete, because the lists below read the game data
    // through GetGameDataTables and not from the writer.
    GameDataRig rig(tables);
    const CGameDataTables& data = GetGameDataTables();

    std::vector<ItemTypeId> listed;
    for (const CaddieData* caddie : ListedCaddies(data))
        listed.push_back(caddie->id);
    EXPECT_EQ(listed, (std::vector<ItemTypeId>{resting.id, MakeItemId(ItemType::Caddie, 3)})); // not for sale: 0, 1

    OwnedCaddieRecord owned;
    owned.caddieId = resting.id;
    owned.contract = OwnedCaddieRecord::kUnderContract;
    EXPECT_TRUE(IsOnVacation(owned, data));
    EXPECT_EQ(ChosenCaddieOf(owned), resting.id);
    // The costume id carries its caddie's number from bit 21 upwards and its own number below,
    // here 2 and 1. That is how CaddieIdOf gets back to caddie 2.
    owned.costumeId = MakeItemId(ItemType::CaddieItem, 2u << 21 | 1); // a costume keeps the caddie out
    EXPECT_FALSE(IsOnVacation(owned, data));
    EXPECT_EQ(ChosenCaddieOf(owned), owned.costumeId);
    EXPECT_EQ(CaddieIdOf(owned.costumeId), resting.id);
    // The costume goes first, so that the three days left are now the only thing that keeps the
    // caddie from resting.
    owned.costumeId = 0;
    owned.SetContractDaysLeft(3);
    EXPECT_FALSE(IsOnVacation(owned, data));
    owned.SetContractDaysLeft(0);
    owned.contract = 0; // no contract: never rests
    EXPECT_FALSE(IsOnVacation(owned, data));
}

TEST(Collection, MedalRowsAndTheMedalUnderThePointer)
{
    TrophyTable trophies;
    trophies.medals[0] = {0, 0, 3};
    trophies.medals[7] = {1, 0, 0};
    trophies.medals[10] = {0, 2, 0};
    // A class gets a row as soon as it has a medal in any of its three counts, and the highest
    // index comes first. Class 0 is last although it has three medals, so the counts do not affect
    // the order.
    EXPECT_EQ(MedalRows(trophies), (std::vector<size_t>{10, 7, 0}));
    EXPECT_TRUE(MedalRows(TrophyTable{}).empty());
    // The class sits in the third byte from the right and the second argument in the lowest one: 7
    // and 2 give 07 and 0002 in the id.
    EXPECT_EQ(MedalTrophyId(7, 2), 0x2c070002u);

    // Three cells of 60 units start at x = 130, and each includes its left edge but not its right
    // one. So 189.9 is still medal 0, 190 is medal 1, and 310 is past the last cell.
    const struct {
        float x;
        std::optional<size_t> medal;
    } cases[] = {{129.9f, {}}, {130, 0}, {189.9f, 0}, {190, 1}, {250, 2}, {309.9f, 2}, {310, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(MedalAt(c.x), c.medal) << c.x;
}

TEST(Collection, QuestsStopAtTheFirstUnknownOne)
{
    constexpr ItemTypeId kDrop = MakeItemId(ItemType::QuestDrop, 1);
    DataArchiveWriter tables = SampleTables();
    tables.Add<QuestDropData>(kDrop, "Feather");
    for (uint32_t number = 1; number <= 2; ++number) {
        QuestData& quest = tables.Add<QuestData>(MakeItemId(ItemType::Quest, number), "Quest");
        quest.requiredItems[0] = kDrop;
        quest.requiredCounts[0] = static_cast<uint8_t>(number * 3);
    }
    // This quest exists, but the drop it asks for, number 9, has no record in the tables. That is
    // what makes it the unknown one at which the listing ends.
    tables.Add<QuestData>(MakeItemId(ItemType::Quest, 3), "Lost drop").requiredItems[0] =
        MakeItemId(ItemType::QuestDrop, 9);
    GameDataRig rig(tables);
    Inventory& inventory = rig.game.inventory;
    inventory.questDrops = {Owned(1, kDrop, 4)};
    // Quest 1 comes again after the broken quest 3. With 4 drops of 3 it would count as collected
    // if the listing went on, so its flag shows whether the listing stopped.
    for (uint32_t number : {1, 2, 3, 1})
        inventory.quests.push_back({.questId = MakeItemId(ItemType::Quest, number), .state = 1});

    const QuestRows rows = ListQuests(inventory, GetGameDataTables());
    ASSERT_EQ(rows.quests.size(), 2u);
    EXPECT_FALSE(rows.complete);
    EXPECT_TRUE(rows.quests[0]->enoughCollected);  // 4 of 3
    EXPECT_FALSE(rows.quests[1]->enoughCollected); // 4 of 6
    EXPECT_TRUE(IsQuestReady(*rows.quests[0]));
    // The rows point at the inventory's own records, so this writes through to the inventory.
    // Enough drops alone do not make a quest ready, its state counts too.
    rows.quests[0]->state = 0;
    EXPECT_FALSE(IsQuestReady(*rows.quests[0]));
    EXPECT_FALSE(std::next(inventory.quests.begin(), 3)->enoughCollected); // not reached
}

TEST(Collection, CategoryTexts)
{
    const TestTexts texts{{"캐디"_ko, "Caddies"}, {"스페셜 트로피"_ko, "Special trophies"}};
    ASSERT_EQ(Shown("캐디"_ko, " "), " Caddies");
    EXPECT_EQ(CollectionCategoryOf("캐디"_ko), CollectionCategory::Characters) << "the entry is shown translated";
    EXPECT_EQ(CollectionCategoryOf(Shown("캐디"_ko)), CollectionCategory::Caddies);
    EXPECT_EQ(CollectionCategoryOf(Shown("퀘스트"_ko, " ")), CollectionCategory::Quests);
    EXPECT_EQ(CollectionCategoryOf("??"), CollectionCategory::Characters);
    EXPECT_EQ(TrophyKindOf(Shown("스페셜 트로피"_ko)), TrophyKind::Special);
    EXPECT_EQ(TrophyKindOf(Shown("일반 트로피"_ko)), TrophyKind::Medals);
}

// Puts the slot from bit 22 upwards and the number below it, so a number has to stay under 1 << 22
// or it would spill into the slot.
constexpr ItemTypeId Skin(uint32_t slot, uint32_t number)
{
    return MakeItemId(ItemType::Skin, slot << 22 | number);
}

TEST(SkinRoom, ListsTheCategoryWithTheWornSkinsChosen)
{
    Inventory inventory;
    inventory.skins = {
        Owned(1, Skin(0, 1), 0, OwnedItemRecord::kSkinStarted),
        Owned(2, Skin(0, 2), 0, OwnedItemRecord::kSkinUnworn),
        Owned(3, Skin(1, 1), 0, OwnedItemRecord::kSkinStarted | OwnedItemRecord::kSkinExpired),
        Owned(4, Skin(3, 1), 0, OwnedItemRecord::kSkinStarted),
        Owned(5, Skin(6, 1), 0, OwnedItemRecord::kSkinStarted), // beyond the slots
    };
    // The index in this list is the slot. The expired Skin(1, 1) is entered on purpose, to show
    // that its row stays unchosen even when the selection still names it.
    const SkinList worn = {Skin(0, 1), Skin(1, 1), 0, Skin(3, 1), 0};
    const auto shown = [&](size_t category) {
        std::vector<std::pair<uint32_t, bool>> rows;
        for (const SkinRow& row : ListSkins(inventory, category, worn))
            rows.emplace_back(row.skin->serial, row.worn);
        return rows;
    };
    using Rows = std::vector<std::pair<uint32_t, bool>>;
    EXPECT_EQ(shown(kSkinBackground), (Rows{{1, true}, {2, false}}));
    EXPECT_EQ(shown(kSkinFrame), (Rows{{3, false}})); // expired: never worn
    // The skin of slot 6 has no place among the five, so only the full list shows it, and never as
    // worn.
    EXPECT_EQ(shown(kAllSkins), (Rows{{1, true}, {2, false}, {3, false}, {4, true}, {5, false}}));
    EXPECT_TRUE(IsExpiredSkin(inventory.skins.front()) == false);
    EXPECT_TRUE(IsExpiredSkin(*std::next(inventory.skins.begin(), 2)));
}

TEST(SkinRoom, WearingTakesOnlyKnownSlots)
{
    SkinList worn{};
    EXPECT_TRUE(WearSkin(worn, Skin(2, 5)));
    EXPECT_TRUE(WearSkin(worn, Skin(4, 1)));
    // The list has five slots, 0 to 4. Slot 5 is the first one refused, and a refused skin leaves
    // the list as it was.
    EXPECT_FALSE(WearSkin(worn, Skin(5, 1)));
    EXPECT_FALSE(WearSkin(worn, Skin(15, 1)));
    EXPECT_EQ(worn, (SkinList{0, 0, Skin(2, 5), 0, Skin(4, 1)}));
    // Taking off goes by slot and not by the exact skin: number 9 empties slot 2 although number 5
    // was worn there. A slot outside the list changes nothing.
    TakeOffSkin(worn, Skin(2, 9));
    TakeOffSkin(worn, Skin(9, 9));
    EXPECT_EQ(worn, (SkinList{0, 0, 0, 0, Skin(4, 1)}));
}

TEST(SkinRoom, CategoriesAndCharacterSteps)
{
    const TestTexts texts{{"스티커"_ko, "Stickers"}};
    EXPECT_EQ(SkinCategoryOf(Shown("전체보기"_ko)), kAllSkins);
    EXPECT_EQ(SkinCategoryOf(""), kAllSkins);
    EXPECT_EQ(SkinCategoryOf(Shown("스티커"_ko)), kSkinSticker);
    EXPECT_EQ(SkinCategoryOf(Shown("슬롯"_ko, "", " ")), kSkinNameCard);
    // An unknown text gives no category at all here, unlike in the collection, which falls back to
    // its first one.
    EXPECT_EQ(SkinCategoryOf("other"), std::nullopt);

    std::map<uint32_t, EquipmentRecord> characters;
    // Indexing creates an empty record, which is enough because stepping looks at the serials
    // only. It goes to the neighbouring key, from 8 to 20, and does not wrap round at either end.
    characters[3];
    characters[8];
    characters[20];
    EXPECT_EQ(StepCharacter(characters, 8, true), 20u);
    EXPECT_EQ(StepCharacter(characters, 8, false), 3u);
    EXPECT_EQ(StepCharacter(characters, 20, true), std::nullopt);
    EXPECT_EQ(StepCharacter(characters, 3, false), std::nullopt);
    EXPECT_EQ(StepCharacter(characters, 5, true), 8u); // from a serial that is not owned
    EXPECT_EQ(StepCharacter({}, 5, false), std::nullopt);
}

TEST(DressRoom, ListsTheCharactersPartsOfTheCategory)
{
    const TestTexts texts{{"상의"_ko, "Tops"}};
    DataArchiveWriter tables = SampleTables();
    // Uses the slot number as the category too, so a part's place in the outfit also tells which
    // category lists it. The id is returned by value, so nothing depends on the record's address
    // afterwards.
    const auto part = [&](uint32_t character, uint32_t slot, uint32_t number, uint8_t level = 0) {
        PartData& data = AddPart(tables, character, slot, number, SlotBit(slot));
        data.category = static_cast<uint8_t>(slot);
        data.level = level;
        return data.id;
    };
    const ItemTypeId shirt = part(0, 0, 1), shirt2 = part(0, 0, 2), trousers = part(0, 1, 1), hat = part(0, 2, 1, 30);
    const ItemTypeId girls = part(1, 0, 1), stray = part(5, 0, 1);
    GameDataRig rig(tables);
    Inventory& inventory = rig.game.inventory;
    EquipmentRecord boy;
    boy.characterId = CharacterId(0);
    boy.parts[0] = shirt2;
    boy.parts[1] = trousers;
    boy.parts[10] = shirt; // beyond the outfit
    inventory.characters[1] = boy;
    inventory.parts = {Owned(1, shirt),
                       Owned(2, shirt2),
                       Owned(3, trousers),
                       Owned(4, hat),
                       Owned(5, girls),
                       Owned(6, stray),
                       Owned(7, DefaultPartId(CharacterId(0), 0))};
    inventory.auxParts = {Owned(8, MakeItemId(ItemType::AuxPart, 1))};
    // Set after the boy was copied into the inventory, so only the local record wears the
    // accessory. Row 8 is chosen below because the list takes what is worn from the record it is
    // given.
    boy.accessories[0] = MakeItemId(ItemType::AuxPart, 1);

    const auto rows = [&](std::string_view category) {
        std::vector<std::pair<uint32_t, bool>> shown;
        for (const DressRow& row : ListDressRows(inventory, GetGameDataTables(), boy, DressCategoryMask(category)))
            shown.emplace_back(row.item->serial, row.worn);
        return shown;
    };
    using Rows = std::vector<std::pair<uint32_t, bool>>;
    // Serial 1 is not worn, since index 10 does not count as part of the outfit. The default part
    // 7 and the accessory 8 are missing from this list, and 8 appears only under its own category.
    EXPECT_EQ(rows(Shown("전체"_ko)), (Rows{{1, false}, {2, true}, {3, true}, {4, false}}));
    EXPECT_EQ(rows(Shown("상의"_ko)), (Rows{{1, false}, {2, true}}));
    EXPECT_EQ(rows(Shown("액세서리"_ko)), (Rows{{4, false}, {8, true}}));
    EXPECT_EQ(rows("?"), (Rows{{5, false}, {6, false}})); // only the boy is owned

    RoundStatsRecord stats;
    // The level needed is inclusive: the hat asks for 30, so 29 is refused and 30 passes.
    EXPECT_EQ(CheckPutOn(GetGameDataTables().FindPart(hat), hat, stats, 29), PutOnRefusal::Level);
    EXPECT_EQ(CheckPutOn(GetGameDataTables().FindPart(hat), hat, stats, 30), PutOnRefusal::None);
    stats.gamesPlayed = 100;
    stats.forcedQuits = 3;
    // Without a part record there is no level to fail, so only the share of forced quits decides:
    // 3 of 100 games is refused, 2 of 100 is not.
    EXPECT_EQ(CheckPutOn(nullptr, 0x08016800, stats, 50), PutOnRefusal::FairPlay);
    stats.forcedQuits = 2;
    EXPECT_EQ(CheckPutOn(nullptr, 0x08016800, stats, 50), PutOnRefusal::None);
}

} // namespace
