/*
 * Checks the stat bars of a character, of a club set and of both together, and the slot numbers
 * read from accessory and skin ids. The bar tests finish their sample tables first, then hand them
 * to a GameDataRig, and compute from GetGameDataTables() while that rig lives. A StatBar is
 * compared as four numbers: the value, what is left up to the limit, and the pair meant for the
 * text.
 */
#include "myroom/ability_rules.h"

#include "base/encoding.h"
#include "support/gamedata/game_data_rig.h"

#include "shown_category.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kBoy = CharacterId(0);
constexpr ItemTypeId kStrongClubs = MakeItemId(ItemType::ClubSet, 7);

TEST(CharacterStatBars, OutfitAndLevelRaiseTheRoomUpgradesFillIt)
{
    const TestTexts asWritten;
    DataArchiveWriter tables = SampleTables();
    PartData& shirt = AddPart(tables, 0, 0, 1, SlotBit(0));
    shirt.statBonus[kStatPower] = 2;
    shirt.maxBonus[kStatPower] = 1;
    GameDataRig rig(tables);

    PartList parts{};
    parts[0] = shirt.id;
    const CharacterUpgrades upgrades = {1, 0, 0, 0, 0};
    const StatSources sources{.characterId = kBoy, .upgrades = &upgrades, .parts = &parts, .level = 11};
    const StatBars bars = CharacterStatBars(GetGameDataTables(), sources);

    // Power: starts at 9, one upgrade, the shirt's 2 fill it; the room is 12 + 2 for the level + 1 + the shirt's 2.
    EXPECT_EQ(bars[kStatPower], (StatBar{12, 5, 12, 5}));
    // Control: 11 of 14, nothing worn.
    EXPECT_EQ(bars[kStatControl], (StatBar{11, 3, 11, 3}));
    EXPECT_EQ(FormatSlotStatText(StatName(kStatPower), bars[kStatPower]), "파워 12/남은슬롯+5"_ko);
}

TEST(ClubSetStatBars, BaseAndUpgradeAgainstTheLimit)
{
    DataArchiveWriter tables = SampleTables();
    ClubSetData& clubs = tables.Add<ClubSetData>(kStrongClubs, "Strong");
    clubs.statBonus = {10, 20, 0, 0, 0};
    clubs.maxStats = {15, 15, 0, 0, 0};
    GameDataRig rig(tables);

    const ClubSetUpgrades upgrades = {0x0103, 0, 0, 0, 0}; // only the low byte is the level
    const auto bars = ClubSetStatBars(GetGameDataTables(), kStrongClubs, &upgrades);
    ASSERT_TRUE(bars);
    // Base 10 and level 3 make 13, which leaves 2 up to the limit of 15. Taking the whole 0x0103
    // as the level would give 269.
    EXPECT_EQ((*bars)[kStatPower], (StatBar{13, 2, 13, 2}));
    EXPECT_EQ((*bars)[kStatControl], (StatBar{20, -5, 15, 0})); // over the limit: the text shows the limit, none free
    // Without upgrades the base value stands alone; a club set missing from the tables, as below,
    // gives no bars at all.
    EXPECT_EQ(ClubSetStatBars(GetGameDataTables(), kStrongClubs, nullptr).value()[kStatPower].value, 10);
    EXPECT_FALSE(ClubSetStatBars(GetGameDataTables(), MakeItemId(ItemType::ClubSet, 99), &upgrades));
}

TEST(TeamStatBars, PowerOverTwentyCostsControlAndImpact)
{
    // The boy is fully upgraded without upgrades given: power 12, control 14, impact 8, spin 4, curve 4.
    const struct {
        uint16_t clubPower;
        int control, impact;
    } cases[] = {
        {8, 14, 8}, // power 20: nothing
        {13, 9, 3}, // power 25: 5 off
        {17, 5, 0}, // power 29: impact would go below 0
    };
    // Each case gets its own tables and rig, and both are gone before the next case begins. With
    // 17 club power the total is 29, so 9 come off: control falls from 14 to 5, and impact from 8
    // stops at 0 instead of -1.
    for (const auto& c : cases) {
        DataArchiveWriter tables = SampleTables();
        tables.Add<ClubSetData>(kStrongClubs, "Strong").statBonus = {c.clubPower, 0, 0, 0, 0};
        GameDataRig rig(tables);
        const StatBars bars = TeamStatBars(GetGameDataTables(), {.characterId = kBoy, .clubSetId = kStrongClubs});
        SCOPED_TRACE(c.clubPower);
        EXPECT_EQ(bars[kStatPower].value, 12 + c.clubPower);
        // Here the last number is the limit itself, not the free rest as in the bars above,
        // because the team text prints value and limit: "x 5/14".
        EXPECT_EQ(bars[kStatControl], (StatBar{c.control, c.control - 14, c.control, 14}));
        EXPECT_EQ(bars[kStatImpact], (StatBar{c.impact, c.impact - 8, c.impact, 8}));
        EXPECT_EQ(bars[kStatSpin].value, 4);
    }
    EXPECT_EQ(FormatTeamStatText("x", {5, -9, 5, 14}), "x 5/14");
}

// The slot number starts at bit 21 of an accessory id and at bit 22 of a skin id, and the low bits
// do not affect it. Slots 0 to 4 are valid; greater numbers give no slot rather than being wrapped
// or cut to 4.
TEST(Slots, OnlyFiveAccessoryAndSkinSlotsExist)
{
    EXPECT_EQ(AccessorySlot(MakeItemId(ItemType::AuxPart, 4u << 21 | 3)), 4u);
    EXPECT_EQ(AccessorySlot(MakeItemId(ItemType::AuxPart, 5u << 21)), std::nullopt);
    EXPECT_EQ(AccessorySlot(MakeItemId(ItemType::AuxPart, 31u << 21)), std::nullopt);
    EXPECT_EQ(SkinSlot(MakeItemId(ItemType::Skin, 4u << 22 | 1)), 4u);
    EXPECT_EQ(SkinSlot(MakeItemId(ItemType::Skin, 5u << 22)), std::nullopt);
    EXPECT_EQ(SkinSlot(MakeItemId(ItemType::Skin, 15u << 22)), std::nullopt);
}

} // namespace
