/*
 * Checks which equipment saves are planned when the player leaves my room. Entry fills a game and
 * then copies its characters and selection; a test changes one side, and Plan compares the live
 * game with the copies. KindsOf reduces the plan to its kinds, so that number and order are
 * compared at once, and OutfitOf reads a saved body back into a record. The last test turns to
 * PlanWornPartSave, which compares the outfit being worn with the character's own record.
 */
#include "myroom/leave_saves.h"
#include "myroom/owned_changes.h"
#include "net/packet_writer.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

// Used as a count and as an index: kSavedSlots - 1 is the last slot that is saved, and kSavedSlots
// the first one that is not.
constexpr size_t kSavedSlots = kSamplePartSlots + kSampleExtraSlots;
constexpr ItemTypeId kShirt = PartId(0, 0, 7);
constexpr ItemTypeId kSkin = MakeItemId(ItemType::Skin, 2u << 22 | 5); // slot 2
// The 3 makes the id differ from the selected default ball and shows up as the lowest byte of the
// saved body.
constexpr ItemTypeId kBall = kDefaultBallId + 3;

/// Two characters of the boy, a caddie, and what was chosen when my room opened.
struct Entry {
    GameDataRig rig;
    std::map<uint32_t, EquipmentRecord> characters;
    SelectionBlock selection;

    Entry()
    {
        // Serial 20 goes in before 10, so the serial order checked later cannot come from the
        // order of insertion.
        for (const uint32_t serial : {20u, 10u}) {
            EquipmentRecord record;
            record.characterId = CharacterId(0);
            record.serial = serial;
            rig.game.GetDataTables().GetDefaultParts(record.characterId, record.parts);
            rig.game.inventory.characters.emplace(serial, record);
        }
        rig.game.user.selection.characterSerial = 10;
        rig.game.user.selection.ballId = kDefaultBallId;
        rig.game.user.selection.clubSetId = kDefaultClubSetId;
        // The copies are taken last. Whatever is set before this point stands on both sides of the
        // comparison and is no change.
        characters = rig.game.inventory.characters;
        selection = rig.game.user.selection;
    }

    // Planning is not read-only: it also marks a newly chosen skin as worn in the live inventory.
    std::vector<EquipmentSave> Plan() { return PlanLeaveSaves(rig.game, characters, selection); }
};

std::vector<SaveKind> KindsOf(const std::vector<EquipmentSave>& saves)
{
    std::vector<SaveKind> kinds;
    for (const EquipmentSave& save : saves)
        kinds.push_back(save.kind);
    return kinds;
}

// The body must be exactly one equipment record, with no bytes left over. The checks do not stop
// the test, so the record is returned even when one fails.
EquipmentRecord OutfitOf(const EquipmentSave& save)
{
    ByteReader in(save.body);
    EquipmentRecord record = EquipmentRecord::Read(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
    return record;
}

TEST(LeaveSaves, NothingChangedSavesNothing)
{
    Entry entry;
    EXPECT_TRUE(entry.Plan().empty());
}

TEST(LeaveSaves, EachChangeSavesItsOwnPart)
{
    const struct {
        const char* what;
        void (*change)(CGameInfo&);
        SaveKind kind;
    } cases[] = {
        {"ball", [](CGameInfo& game) { game.user.selection.ballId = kBall; }, SaveKind::BallAndClubs},
        {"club set", [](CGameInfo& game) { game.user.selection.clubSetId = kDefaultClubSetId + 1; },
         SaveKind::BallAndClubs},
        {"caddie", [](CGameInfo& game) { game.user.selection.caddieSerial = 5; }, SaveKind::Caddie},
        {"bag", [](CGameInfo& game) { game.user.selection.items[7] = 1; }, SaveKind::BagItems},
        {"skin", [](CGameInfo& game) { game.user.selection.skins[2] = kSkin; }, SaveKind::Skins},
        {"character", [](CGameInfo& game) { game.user.selection.characterSerial = 20; }, SaveKind::Character},
        {"part", [](CGameInfo& game) { game.inventory.characters[20].parts[0] = kShirt; }, SaveKind::Outfit},
        {"accessory", [](CGameInfo& game) { game.inventory.characters[10].accessories[4] = 1; }, SaveKind::Outfit},
    };
    // The part case changes character 20 while 10 is selected, so every owned character's outfit
    // is compared, not just the current one's.
    for (const auto& c : cases) {
        // A new Entry for each case keeps the changes from adding up. The one-element list then
        // also proves that no other save came along.
        Entry entry;
        c.change(entry.rig.game);
        EXPECT_EQ(KindsOf(entry.Plan()), std::vector<SaveKind>{c.kind}) << c.what;
    }
}

TEST(LeaveSaves, EverythingChangedSavesInTheServersOrder)
{
    Entry entry;
    CGameInfo& game = entry.rig.game;
    // The changes are made in another order than the one expected below, so the plan's order
    // cannot follow from them.
    game.user.selection.ballId = kBall;
    game.user.selection.skins[2] = kSkin;
    game.user.selection.items[0] = 1;
    game.user.selection.caddieSerial = 5;
    game.inventory.characters[20].parts[0] = kShirt;
    game.inventory.characters[10].parts[1] = kShirt;
    game.user.selection.characterSerial = 20;

    const std::vector<EquipmentSave> saves = entry.Plan();
    ASSERT_EQ(KindsOf(saves),
              (std::vector<SaveKind>{SaveKind::Character, SaveKind::Outfit, SaveKind::Outfit, SaveKind::Caddie,
                                     SaveKind::BagItems, SaveKind::BallAndClubs, SaveKind::Skins}));
    // The new character's serial, 20, as four bytes with the lowest first.
    EXPECT_EQ(saves[0].body, (Bytes{20, 0, 0, 0}));
    EXPECT_EQ(OutfitOf(saves[1]).serial, 10u); // outfits by serial
    EXPECT_EQ(OutfitOf(saves[2]).serial, 20u);
    // 32 bytes are room for eight 4-byte ids, the last of them at index 7.
    EXPECT_EQ(saves[4].body.size(), 32u);
    // Lowest byte first, this reads as 0x14000003, the default ball plus 3, and 0x10000000, the
    // unchanged club set. Both go out although only the ball changed.
    EXPECT_EQ(saves[5].body, (Bytes{3, 0, 0, 0x14, 0, 0, 0, 0x10})); // ball, then club set
    // Five skin slots of 4 bytes each, though just slot 2 was changed.
    EXPECT_EQ(saves[6].body.size(), 20u);
    EXPECT_EQ(saves[6].ToPacket().Data().front(), 4) << "the packet starts with its kind";
}

TEST(LeaveSaves, AnOutfitSavesOnlyTheCharactersSlots)
{
    Entry entry;
    EquipmentRecord& record = entry.rig.game.inventory.characters[10];
    record.parts[kSavedSlots] = kShirt; // past the slots: neither a change nor saved
    EXPECT_TRUE(entry.Plan().empty());

    record.parts[kSavedSlots - 1] = kShirt;
    const std::vector<EquipmentSave> saves = entry.Plan();
    ASSERT_EQ(saves.size(), 1u);
    const EquipmentRecord saved = OutfitOf(saves[0]);
    EXPECT_EQ(saved.parts[kSavedSlots - 1], kShirt);
    // The live record still has the shirt in this slot, so the save clears what lies past the
    // character's slots instead of copying the record whole.
    EXPECT_EQ(saved.parts[kSavedSlots], 0u);
}

TEST(LeaveSaves, CharactersThatAreGoneOrUnknownAreNotSaved)
{
    Entry entry;
    entry.rig.game.inventory.characters.erase(20);
    // Character 20 now differs from its copy, but it is no longer in the inventory, so there is
    // nothing to save.
    entry.characters[20].parts[0] = kShirt;
    entry.rig.game.inventory.characters[10].characterId = CharacterId(9); // no record in the tables
    entry.rig.game.inventory.characters[10].parts[0] = kShirt;
    EXPECT_TRUE(entry.Plan().empty());
}

TEST(LeaveSaves, ASkinPutOnIsWornFromNowOn)
{
    Entry entry;
    OwnedItemRecord skin;
    skin.serial = 1;
    skin.itemId = kSkin;
    SetSkinState(skin, SkinState::Owned);
    OwnedItemRecord other = skin;
    other.serial = 2;
    // The next id belongs to the same slot 2, so the states checked below depend on the exact id
    // and not on the slot.
    other.itemId = kSkin + 1;
    entry.rig.game.inventory.skins = {skin, other};
    entry.rig.game.user.selection.skins[2] = kSkin;

    EXPECT_EQ(KindsOf(entry.Plan()), std::vector<SaveKind>{SaveKind::Skins});
    EXPECT_EQ(GetSkinState(entry.rig.game.inventory.skins.front()), SkinState::Worn);
    EXPECT_EQ(GetSkinState(entry.rig.game.inventory.skins.back()), SkinState::Owned);
}

TEST(LeaveSaves, ARefundedWornPartFirstSavesTheOutfitBeingWorn)
{
    Entry entry;
    CGameInfo& game = entry.rig.game;
    // Loads the outfit of character 10 as the current one. Without this there would be no worn
    // outfit that equals the record.
    game.SelectCurrentCharacter();
    EXPECT_FALSE(PlanWornPartSave(game)) << "the outfit is the record's";

    // Changes the worn outfit alone. The record in the inventory keeps its default part, and that
    // difference is what gives the save.
    game.GetCurrentEquip().parts[0] = kShirt;
    const std::optional<EquipmentSave> save = PlanWornPartSave(game);
    ASSERT_TRUE(save);
    EXPECT_EQ(OutfitOf(*save).parts[0], kShirt);
    EXPECT_EQ(game.inventory.characters[10].parts[0], DefaultPartId(CharacterId(0), 0)) << "the record stays";

    game.user.selection.characterSerial = 30; // no record: a default one is made, and it differs
    EXPECT_TRUE(PlanWornPartSave(game));
    EXPECT_TRUE(game.inventory.characters.contains(30));
}

} // namespace
