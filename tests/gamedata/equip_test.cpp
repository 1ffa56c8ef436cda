/*
 * Checks the rules for changing a character's outfit through two interfaces: CharacterEquip, which
 * holds plain part ids, and ResolvedEquip, which is assigned from such an outfit and then changes
 * both together. Wardrobe builds part tables, a GameDataRig puts them in force, and Wearing makes
 * the outfit a test starts from. The Outfit tests share that wardrobe, while the OddOutfit tests
 * build small tables of their own for unusual data. An outfit is a list indexed by slot, where 0
 * means that the slot holds no part of its own.
 */
#include "gamedata/equip/resolved_equip.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

// Character 0 has the part slots 0-4 and the extra slots 5 and 6.
constexpr ItemTypeId kBoy = 0x04000000;
// An id grows by 0x2000 per slot, so 0x08004400 lies in slot 2 and 0x0803E001 in slot 31.
constexpr ItemTypeId D0 = 0x08000400, D1 = 0x08002400, D2 = 0x08004400, D3 = 0x08006400, D4 = 0x08008400;
constexpr ItemTypeId kRedHair = 0x08000602;    // The variant default of slot 0 in hair colour 2.
constexpr ItemTypeId kShirt = 0x08004001;      // Slot 2.
constexpr ItemTypeId kDress = 0x08004002;      // Slots 2 and 3.
constexpr ItemTypeId kSuit = 0x08004003;       // Slots 2 and 3, with a variant for
// The id is numbered under slot 2 like the suit's, yet the part covers slot 3 alone and is worn
// there.
constexpr ItemTypeId kSuitLegs = 0x08004203;   // slot 3.
constexpr ItemTypeId kCloak = 0x08002001;      // Slot 1, with the companion
constexpr ItemTypeId kCloakClasp = 0x0800C201; // in slot 6.
constexpr ItemTypeId kCrown = 0x0800A001;      // Slot 5, from level 30.
constexpr ItemTypeId kNowhere = 0x0803E001;    // Slot 31.
constexpr ItemTypeId kGirlsPart = 0x08044400;
constexpr ItemTypeId kUnknown = 0x080041FF;

// The last argument of AddPart is the mask of covered slots, bit n for slot n: 0b1100 covers slots
// 2 and 3. kUnknown gets no row here.
DataArchiveWriter Wardrobe()
{
    DataArchiveWriter tables = SampleTables();
    AddPart(tables, 0, 0, 0x602, 0b1);
    AddPart(tables, 0, 2, 1, 0b100);
    AddPart(tables, 0, 2, 2, 0b1100);
    AddPart(tables, 0, 2, 3, 0b1100);
    AddPart(tables, 0, 2, 0x203, 0b1000);
    AddPart(tables, 0, 1, 1, 0b10).companionParts = {kCloakClasp, 0};
    AddPart(tables, 0, 6, 0x201, 0b1000000);
    AddPart(tables, 0, 5, 1, 0b100000).level = 30;
    // Slot 31 has a real row, so kNowhere is refused for its slot and not for being unknown.
    AddPart(tables, 0, 31, 1, 1u << 31);
    return tables;
}

// Five part slots, and seven slots in all with the two extra ones.
CharacterEquip Wearing(const PartList& parts)
{
    return {kBoy, 5, 7, 0, 0, parts};
}

const PartList kDefaults = {D0, D1, D2, D3, D4};

// The tests never name the rig: the outfit calls take no tables, so it only has to live as long as
// the test body.
class Outfit : public testing::Test {
    GameDataRig m_rig{Wardrobe()};
};

TEST_F(Outfit, BothRuleSetsChangePlainPartsAlike)
{
    const struct {
        const char* what;
        PartList before;
        ItemTypeId part;
        PartList after;
    } cases[] = {
        {"replaces one part", kDefaults, kShirt, {D0, D1, kShirt, D3, D4}},
        {"replaces two parts", {D0, D1, kShirt, D3, D4}, kDress, {D0, D1, kDress, 0, D4}},
        {"a bared slot gets its default", {D0, D1, kDress, 0, D4}, kShirt, {D0, D1, kShirt, D3, D4}},
        {"taking off brings the defaults", {D0, D1, kDress, 0, D4}, kDress, kDefaults},
        {"fills an extra slot", kDefaults, kCrown, {D0, D1, D2, D3, D4, kCrown}},
        {"empties an extra slot", {D0, D1, D2, D3, D4, kCrown}, kCrown, kDefaults},
        {"refuses an unknown part", kDefaults, kUnknown, kDefaults},
        {"refuses a slot beyond the outfit", kDefaults, kNowhere, kDefaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterEquip plain = Wearing(c.before);
        // A change is reported exactly when the parts differ, so a refusal must return false and
        // leave the outfit as it was.
        EXPECT_EQ(plain.EquipPart(c.part), c.before != c.after);
        EXPECT_EQ(plain.parts, c.after);
        EXPECT_TRUE(plain.IsValid());

        CharacterEquip shown = Wearing(c.before);
        ResolvedEquip resolved;
        resolved.Assign(shown);
        // ApplyPart returns the mask of changed slots, 0 for a refusal, and writes the result back
        // into the plain outfit.
        EXPECT_EQ(resolved.ApplyPart(shown, c.part) != 0, c.before != c.after);
        EXPECT_EQ(shown.parts, c.after);
        EXPECT_TRUE(resolved.Matches(shown));
    }
}

TEST_F(Outfit, AHalfCoveredPartLeavesItsVariant)
{
    // The shirt takes slot 2 from the suit, which also covered slot 3. That slot gets the suit's
    // variant rather than D3.
    CharacterEquip equip = Wearing({D0, D1, kSuit, 0, D4});
    ASSERT_TRUE(equip.EquipPart(kShirt));
    EXPECT_EQ(equip.parts, (PartList{D0, D1, kShirt, kSuitLegs, D4}));
    ASSERT_TRUE(equip.EquipPart(kShirt)); // The variant goes with the part that covered the rest.
    EXPECT_EQ(equip.parts, kDefaults);

    CharacterEquip shown = Wearing({D0, D1, kSuit, 0, D4});
    ResolvedEquip resolved;
    resolved.Assign(shown);
    ASSERT_TRUE(resolved.PutOn(kShirt));
    EXPECT_EQ(resolved.slots[3].partId, kSuitLegs);
}

TEST_F(Outfit, ValidityAndOverlap)
{
    EXPECT_TRUE(Wearing({D0, D1, kDress, 0, D4}).IsValid());
    EXPECT_FALSE(Wearing({D0, D1, kDress, D3, D4}).IsValid());
    // Slot 4 is empty and no other part covers it, unlike slot 3 under the dress.
    EXPECT_FALSE(Wearing({D0, D1, D2, D3, 0}).IsValid());
    EXPECT_FALSE(Wearing({D0, D1, kGirlsPart, D3, D4}).IsValid());
    EXPECT_FALSE(Wearing({D0, D1, kUnknown, D3, D4}).IsValid());

    EXPECT_EQ(Wearing(kDefaults).GetOverlapMask(kDress), 0b1100u);
    // The mask names the slots whose worn parts collide, not the slots covered: D3 meets the
    // dress, which is held in slot 2, hence 0b100.
    EXPECT_EQ(Wearing({D0, D1, kDress, 0, D4}).GetOverlapMask(D3), 0b100u);
    EXPECT_EQ(Wearing(kDefaults).GetOverlapMask(kGirlsPart), 0u);
    EXPECT_TRUE(Wearing({D0, D1, kDress, 0, D4}).CanEquip(kShirt));
    EXPECT_FALSE(Wearing(kDefaults).CanEquip(kGirlsPart));
}

TEST_F(Outfit, SetPrefersTheVariantDefaultAndTakesOffWhatIsAboveTheLevel)
{
    PartList saved = {0, D1, kShirt, D3, D4, kCrown};
    CharacterEquip equip;
    ASSERT_TRUE(equip.Set(kBoy, 2, 1, saved, 30));
    EXPECT_EQ(equip.parts, (PartList{kRedHair, D1, kShirt, D3, D4, kCrown}));
    // With nothing taken off, the saved list stays as it was, even though the outfit filled its
    // empty slot 0.
    EXPECT_EQ(saved[0], 0u);

    // One level short of the crown's 30, the crown comes off, and the saved list is rewritten to
    // the whole outfit, red hair included.
    ASSERT_TRUE(equip.Set(kBoy, 2, 1, saved, 29));
    EXPECT_EQ(equip.parts, (PartList{kRedHair, D1, kShirt, D3, D4}));
    EXPECT_EQ(saved, equip.parts);
}

TEST_F(Outfit, ARejectedOutfitIsMendedAsTheNewCharacterNotTheOld)
{
    CharacterEquip equip;
    ASSERT_TRUE(equip.SetDefault(0x04000001));
    PartList saved = {D0, D1, kGirlsPart};
    EXPECT_FALSE(equip.Set(0x04000009, 0, 0, saved, 0));
    EXPECT_EQ(equip.characterId, 0x04000001u);

    // This refusal is for the parts, and the character has already been taken over, so ResetParts
    // gives kBoy's defaults. The refusal before it kept the old character.
    EXPECT_FALSE(equip.Set(kBoy, 0, 0, saved, 0));
    equip.ResetParts();
    EXPECT_EQ(equip.parts, kDefaults);
}

TEST_F(Outfit, CompanionsComeAndGoWithTheirPart)
{
    CharacterEquip equip = Wearing({D0, 0, kGirlsPart});
    ResolvedEquip resolved;
    // Assign mends an outfit that is not valid, here one with an empty slot 1 and another
    // character's part, in the caller's own object.
    resolved.Assign(equip);
    EXPECT_EQ(equip.parts, kDefaults);

    // Bits 1 and 6: the cloak and its clasp change together, both on and off.
    EXPECT_EQ(resolved.ApplyPart(equip, kCloak), 0b1000010u);
    EXPECT_EQ(equip.parts, (PartList{D0, kCloak, D2, D3, D4, 0, kCloakClasp}));
    EXPECT_EQ(resolved.ApplyPart(equip, kShirt), 0b100u);
    EXPECT_EQ(resolved.ApplyPart(equip, kCloak), 0b1000010u);
    EXPECT_FALSE(resolved.HasPart(kCloakClasp));

    CharacterEquip other = Wearing(kDefaults);
    // The resolved outfit still wears the shirt and so does not match this one, which makes
    // ApplyPart refuse.
    EXPECT_EQ(resolved.ApplyPart(other, kCloak), 0u);
    EXPECT_FALSE(resolved.SetHairColour(equip, 0));
    EXPECT_TRUE(resolved.SetHairColour(equip, 3));
    EXPECT_EQ(equip.hairColour, 3);
}

TEST(OddOutfit, APartIsRefusedWhenTheBaredSlotsDefaultWouldCollideWithIt)
{
    DataArchiveWriter tables;
    tables.Add<CharacterData>(kBoy).partSlots = 2;
    const ItemTypeId gown = AddPart(tables, 0, 0, 1, 0b11).id;
    const ItemTypeId top = AddPart(tables, 0, 0, 2, 0b01).id;
    // Taking the gown off for the top would bare slot 1, whose default also covers slot 0, where
    // the top goes.
    AddPart(tables, 0, 1, PART_DEFAULT, 0b11);
    const GameDataRig rig(tables);

    CharacterEquip equip = {kBoy, 2, 2, 0, 0, {gown}};
    EXPECT_FALSE(equip.CanEquip(top));
    ResolvedEquip resolved;
    resolved.Assign(equip);
    EXPECT_EQ(resolved.ApplyPart(equip, top), 0u);
    EXPECT_TRUE(resolved.Matches(equip));
}

TEST(OddOutfit, SlotCountsOfTheFileAreCutToTheOutfit)
{
    DataArchiveWriter tables;
    CharacterData& character = tables.Add<CharacterData>(kBoy);
    // Together 260 slots, which must be cut to the 24 that an outfit holds.
    character.partSlots = 200, character.extraSlots = 60;
    for (uint32_t slot = 0; slot < 32; ++slot)
        AddPart(tables, 0, slot, PART_DEFAULT, SlotBit(slot));
    const GameDataRig rig(tables);

    EquipmentRecord record;
    record.characterId = kBoy;
    ASSERT_TRUE(GetGameDataTables().GetDefaultParts(kBoy, record.parts));
    const CharacterEquip equip = CharacterEquip::FromRecord(record);
    EXPECT_EQ(equip.slotCount, 24);
    EXPECT_TRUE(equip.IsValid());
}

} // namespace
