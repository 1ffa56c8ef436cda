/*
 * Checks the functions that change what the player owns: gifts that arrive, refunds, deletions,
 * dyes, enhancements and balances. Tables extends the sample tables with items whose values make
 * each rule visible, and Owned holds a game on these tables. A test puts records into the
 * inventory, calls a function and then reads both its result and the inventory. The result tells
 * whether something was changed, or how many copies went, and a refused call must leave the
 * records as they were.
 */
#include "myroom/owned_changes.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kBalls = kDefaultBallId + 4;
// This id has the bit 0x2000000 and kPotion does not. The counting test expects the first to bring
// its whole pack and the second a single copy.
constexpr ItemTypeId kBundle = MakeItemId(ItemType::Item, 0x2000000 | 2);
constexpr ItemTypeId kPotion = MakeItemId(ItemType::Item, 1);
constexpr ItemTypeId kRing = MakeItemId(ItemType::AuxPart, 1u << 21 | 1);
constexpr ItemTypeId kFeather = MakeItemId(ItemType::QuestDrop, 3);
constexpr ItemTypeId kHat = MakeItemId(ItemType::CaddieItem, 8);
constexpr ItemTypeId kRedHair = MakeItemId(ItemType::HairStyle, 1);
constexpr ItemTypeId kWideSkin = MakeItemId(ItemType::Skin, 9u << 22 | 1); // slot 9: beyond the five
constexpr ItemTypeId kFrameSkin = MakeItemId(ItemType::Skin, 1u << 22 | 2);

// The pack sizes 12, 10, 5 and 3 all differ, so a count found later shows which record it came
// from. kBalls + 1 is left out on purpose, as a ball without a record.
DataArchiveWriter Tables()
{
    DataArchiveWriter tables = SampleTables();
    tables.Add<BallData>(kBalls, "Balls").packSize = 12;
    tables.Add<ItemData>(kBundle, "Bundle").packSize = 10;
    tables.Add<ItemData>(kPotion, "Potion").packSize = 5;
    tables.Add<AuxPartData>(kRing, "Ring").packSize = 3;
    tables.Add<QuestDropData>(kFeather, "Feather");
    tables.Add<CaddieItemData>(kHat, "Hat");
    HairStyleData& hair = tables.Add<HairStyleData>(kRedHair, "Red hair");
    hair.hairColour = 5;
    hair.characterSerial = 1; // the girl's
    tables.Add<SkinData>(kWideSkin, "Wide");
    tables.Add<SkinData>(kFrameSkin, "Frame");
    tables.Add<ItemData>(kFortuneBoxId, "Fortune box");
    return tables;
}

struct Owned {
    // The rig has to stand before the reference below: members are initialised in this order, and
    // game refers into rig.
    GameDataRig rig{Tables()};
    CGameInfo& game = rig.game;

    // The first number is the serial of the owned copy, the second says which character it is.
    // Several copies may be the same character, but a serial that is already taken keeps its old
    // record.
    void AddCharacter(uint32_t serial, uint32_t characterSerial)
    {
        EquipmentRecord record;
        record.serial = serial;
        record.characterId = CharacterId(characterSerial);
        game.GetDataTables().GetDefaultParts(record.characterId, record.parts);
        game.inventory.characters.emplace(serial, record);
    }
};

TEST(OwnedChanges, CountedGiftsGrowByTheirUnits)
{
    const struct {
        ItemTypeId id;
        uint32_t count;
        int16_t units; ///< 0: nothing is added
    } cases[] = {
        {kBalls, 7, 12},    // a ball brings its pack
        {kBundle, 7, 10},   // so does a counted item
        {kPotion, 7, 1},    // an item that is not counted is one copy
        {kRing, 7, 7},      // an accessory brings what the gift says
        {kRing, 0, 3},      // or its pack
        {kFeather, 7, 1},   // a quest drop is one
        {kHat, 7, 0},       // a caddie's costume is no counted thing
        {kBalls + 1, 7, 0}, // nor is a ball without a record
    };
    for (const auto& c : cases) {
        // Each row starts from an empty inventory, because all of them use serial 3.
        Owned owned;
        EXPECT_EQ(AddCounted(owned.game, 3, c.id, c.count), c.units != 0) << std::hex << c.id;
        const OwnedItemRecord* record = owned.game.inventory.FindItemBySerial(ItemTypeOf(c.id), 3);
        // The function's result and the inventory must agree: a gift that adds no units may not
        // leave an empty record behind.
        ASSERT_EQ(record != nullptr, c.units != 0) << std::hex << c.id;
        if (record) {
            EXPECT_EQ(record->Count(), c.units) << std::hex << c.id;
            // The same gift again must grow the record, as in 12 balls becoming 24. The pointer
            // found above is read once more afterwards, which holds because no new record is put
            // into the list.
            AddCounted(owned.game, 3, c.id, c.count);
            EXPECT_EQ(owned.game.inventory.ListOf(ItemTypeOf(c.id))->size(), 1u) << "the same serial grows";
            EXPECT_EQ(record->Count(), 2 * c.units);
        }
    }
}

TEST(OwnedChanges, ZelGiftsOnlyAddToTheBalance)
{
    Owned owned;
    owned.game.user.stats.zel = 1000;
    // Zel is a balance and no owned item: 1000 and 500 give 1500, and the serial 3 is not used for
    // a record.
    EXPECT_TRUE(AddCounted(owned.game, 3, kZelItemId, 500));
    EXPECT_EQ(owned.game.user.stats.zel, 1500u);
    EXPECT_TRUE(owned.game.inventory.items.empty());
}

TEST(OwnedChanges, ACostumeLengthensTheHireByWholeDaysUpToWhatTheFieldHolds)
{
    Owned owned;
    OwnedCaddieRecord caddie;
    caddie.serial = 4;
    caddie.caddieId = kSampleCaddieId;
    caddie.contract = OwnedCaddieRecord::kUnderContract;
    // The hire starts below the three days of the first costume, so that costume has something to
    // lengthen.
    caddie.SetContractDaysLeft(2);
    owned.game.inventory.caddies.emplace(4, caddie);
    const OwnedCaddieRecord& dressed = owned.game.inventory.caddies.at(4);

    // 72 hours are 3 days, more than the 2 left, so the hire becomes 3 days. It is raised to the
    // costume's length and not added to, which would give 5.
    EXPECT_TRUE(DressCaddie(owned.game, 4, kHat, 3 * 24));
    EXPECT_EQ(dressed.costumeId, kHat);
    EXPECT_EQ(dressed.costumeHours, 72);
    EXPECT_EQ(dressed.ContractDaysLeft(), 3) << "hours are counted as days";
    EXPECT_TRUE(dressed.contract & OwnedCaddieRecord::kUnderContract);

    DressCaddie(owned.game, 4, kHat, 1);
    EXPECT_EQ(dressed.ContractDaysLeft(), 3) << "a shorter costume shortens nothing";
    // 2400 hours are 100 days, more than the field can hold, so the days stop at 63 instead of
    // running over.
    DressCaddie(owned.game, 4, kHat, 100 * 24);
    EXPECT_EQ(dressed.ContractDaysLeft(), 63);
    EXPECT_FALSE(DressCaddie(owned.game, 5, kHat, 24)) << "a caddie who is not owned";
}

TEST(OwnedChanges, AHairDyeColoursTheCharacterItIsMadeFor)
{
    Owned owned;
    owned.AddCharacter(10, 0);
    owned.AddCharacter(11, 1);
    // The dye is made for character 1, and the selected copy is of character 0. The colour must
    // therefore find its copy by the character and not by the selection.
    owned.game.user.selection.characterSerial = 10;
    // Loads the outfit of the selected character, so that the check of the current outfit below
    // looks at real data.
    owned.game.SelectCurrentCharacter();

    EXPECT_TRUE(DyeHair(owned.game, kRedHair));
    EXPECT_EQ(owned.game.inventory.characters.at(11).HairColour(), 5);
    EXPECT_EQ(owned.game.inventory.characters.at(10).HairColour(), 0) << "the current one is another character";
    EXPECT_EQ(owned.game.GetCurrentEquip().hairColour, 0);
    EXPECT_FALSE(DyeHair(owned.game, kRedHair + 1));
}

TEST(OwnedChanges, ASkinBeyondTheFiveSlotsEmptiesNone)
{
    Owned owned;
    AddGiftSkin(owned.game, 1, kWideSkin, 2);
    // The length is given in days and kept in hours: 30 times 24 is 720.
    AddGiftSkin(owned.game, 2, kFrameSkin, 30);
    EXPECT_EQ(owned.game.inventory.skins.back().hours, 720u);
    EXPECT_EQ(GetSkinState(owned.game.inventory.skins.back()), SkinState::Owned);
    // These numbers are mere markers and no skin ids. They show which slot is emptied, and that
    // the slot follows from the removed skin's id and not from a matching entry.
    owned.game.user.selection.skins = {1, 2, 3, 4, 5};

    EXPECT_TRUE(RemoveSkin(owned.game, 1));
    EXPECT_EQ(owned.game.user.selection.skins, (SkinList{1, 2, 3, 4, 5}));
    // This skin belongs to slot 1, the second entry. The one before belongs to slot 9, which the
    // list of five does not have, so no entry may be touched for it.
    EXPECT_TRUE(RemoveSkin(owned.game, 2));
    EXPECT_EQ(owned.game.user.selection.skins, (SkinList{1, 0, 3, 4, 5}));
    EXPECT_FALSE(RemoveSkin(owned.game, 2));
}

TEST(OwnedChanges, ARefundedCharacterHandsOverToItsNeighbour)
{
    Owned owned;
    for (const uint32_t serial : {10u, 11u, 12u})
        owned.AddCharacter(serial, 0);
    // Selects the last of the three, which has no neighbour after it and so must hand over to
    // serial 11.
    owned.game.user.selection.characterSerial = 12;

    EXPECT_TRUE(RemoveCharacter(owned.game, 12));
    EXPECT_EQ(owned.game.user.selection.characterSerial, 11u) << "the last row gives way to the one before";
    EXPECT_TRUE(RemoveCharacter(owned.game, 10));
    EXPECT_EQ(owned.game.user.selection.characterSerial, 11u) << "the one after";
    // A refusal changes nothing: the record and the selection both stay, so the player is not left
    // without a character.
    EXPECT_FALSE(RemoveCharacter(owned.game, 11)) << "the only character stays";
    EXPECT_EQ(owned.game.inventory.characters.size(), 1u);
}

TEST(OwnedChanges, AnEnhancementChangesOneKnownStatAndNoBalanceGoesBelowZero)
{
    Owned owned;
    owned.AddCharacter(10, 0);
    OwnedItemRecord clubs;
    clubs.serial = 7;
    clubs.itemId = kDefaultClubSetId;
    owned.game.inventory.clubSets.push_back(clubs);
    owned.game.user.stats.zel = 100;
    // References into the inventory, so each check below reads the values as the last call left
    // them.
    const CharacterUpgrades& levels = owned.game.inventory.characters.at(10).upgrades;
    const ClubSetUpgrades& clubLevels = owned.game.inventory.clubSets.front().values;

    // 100 less 60 leaves 40. A field that is not named takes its default, so this raises a
    // character and not a club set. The named ones must keep the order of their declaration.
    EXPECT_TRUE(ApplyEnhancement(owned.game, {.raised = true, .stat = 4, .serial = 10, .price = 60}));
    EXPECT_EQ(levels[4], 1);
    EXPECT_EQ(owned.game.user.stats.zel, 40u);
    // 40 less 60 would be below zero, which an unsigned balance would show as a huge number, so it
    // stops at 0. The club set is raised all the same.
    EXPECT_TRUE(ApplyEnhancement(owned.game, {.raised = true, .clubSet = true, .stat = 0, .serial = 7, .price = 60}));
    EXPECT_EQ(clubLevels[0], 1);
    EXPECT_EQ(owned.game.user.stats.zel, 0u) << "a price above the balance empties it";

    // A character has five stats, 0 to 4, so 5 is the first one past the end. The other two calls
    // try a number far outside and a serial that is not owned.
    EXPECT_FALSE(ApplyEnhancement(owned.game, {.raised = true, .stat = 5, .serial = 10}));
    EXPECT_FALSE(ApplyEnhancement(owned.game, {.raised = true, .stat = 200, .serial = 10}));
    EXPECT_FALSE(ApplyEnhancement(owned.game, {.raised = true, .stat = 0, .serial = 99}));
    EXPECT_EQ(levels, (CharacterUpgrades{0, 0, 0, 0, 1}));

    // Lowering a level that is 0 still succeeds, but the level is held at 0.
    EXPECT_TRUE(ApplyEnhancement(owned.game, {.raised = false, .stat = 1, .serial = 10}));
    EXPECT_EQ(levels[1], 0) << "a level below 0 stays 0";
}

TEST(OwnedChanges, BalancesStayWithinTheirRange)
{
    EXPECT_EQ(ChangeBalance(10, -11), 0u);
    EXPECT_EQ(ChangeBalance(10, 5), 15u);
    // Without the limit the sum would pass the end of 32 bits and wrap round to 3.
    EXPECT_EQ(ChangeBalance(UINT32_MAX - 1, 5), UINT32_MAX);
}

TEST(OwnedChanges, DeletionsTakeEachListedCopyOnceAndOneSkin)
{
    Owned owned;
    for (const uint32_t serial : {1u, 2u, 3u})
        AddCounted(owned.game, serial, kPotion, 1);
    AddCounted(owned.game, 4, kBundle, 1);
    // Potion 2 is listed twice but there to be taken once, so 2 and 3 go and the result is 2. What
    // stays is potion 1 and the bundle with serial 4.
    const uint32_t serials[] = {2, 2, 3, 4, 9};
    EXPECT_EQ(DeleteOwned(owned.game, kPotion, serials), 2u) << "4 is another item, 9 is not owned";
    EXPECT_EQ(owned.game.inventory.items.size(), 2u);

    AddGiftSkin(owned.game, 5, kFrameSkin, 1);
    AddGiftSkin(owned.game, 6, kFrameSkin, 1);
    // Neither 5 nor 6 is in the list of serials, yet one skin goes. Skins are found by their item
    // id, and the first match is taken.
    EXPECT_EQ(DeleteOwned(owned.game, kFrameSkin, serials), 1u);
    ASSERT_EQ(owned.game.inventory.skins.size(), 1u);
    EXPECT_EQ(owned.game.inventory.skins.front().serial, 6u);
}

TEST(OwnedChanges, OpeningAFortuneBoxUsesOneUp)
{
    Owned owned;
    // Without a box the call refuses. The later calls bring the count from 2 to 1 and then remove
    // the record, so that no box with a count of 0 stays in the list.
    EXPECT_FALSE(UseUpFortuneBox(owned.game));
    OwnedItemRecord boxes;
    boxes.itemId = kFortuneBoxId;
    boxes.SetCount(2);
    owned.game.inventory.items.push_back(boxes);
    EXPECT_TRUE(UseUpFortuneBox(owned.game));
    EXPECT_EQ(owned.game.inventory.items.front().Count(), 1);
    EXPECT_TRUE(UseUpFortuneBox(owned.game));
    EXPECT_TRUE(owned.game.inventory.items.empty());
}

TEST(OwnedChanges, GiftsOfCharactersCaddiesAndPartsNeedTheirRecords)
{
    Owned owned;
    EXPECT_TRUE(AddGiftCharacter(owned.game, 30, CharacterId(1)));
    const EquipmentRecord& added = owned.game.inventory.characters.at(30);
    // The mask keeps only the top two bits, so the rest of the field may hold anything.
    EXPECT_EQ(added.colours & 0xC0, EquipmentRecord::kNewCharacter);
    EXPECT_EQ(added.parts[0], DefaultPartId(CharacterId(1), 0));
    EXPECT_FALSE(AddGiftCharacter(owned.game, 30, CharacterId(0))) << "a serial is owned once";
    // The tables have no character 7, so no default parts could be given to it.
    EXPECT_FALSE(AddGiftCharacter(owned.game, 31, CharacterId(7)));

    EXPECT_TRUE(AddGiftCaddie(owned.game, 40, kSampleCaddieId));
    EXPECT_EQ(owned.game.inventory.caddies.at(40).ContractDaysLeft(), kHireDays);
    EXPECT_FALSE(AddGiftCaddie(owned.game, 41, kSampleCaddieId + 5));

    EXPECT_TRUE(AddGiftPart(owned.game, 50, DefaultPartId(CharacterId(0), 1)));
    EXPECT_FALSE(AddGiftPart(owned.game, 51, kPotion)) << "a part must be a part";
    EXPECT_TRUE(AddGiftClubSet(owned.game, 60, kDefaultClubSetId));
    // One part and not two: the potion was refused before anything entered the list.
    EXPECT_EQ(owned.game.inventory.parts.size(), 1u);
    EXPECT_EQ(owned.game.inventory.clubSets.size(), 1u);
}

} // namespace
