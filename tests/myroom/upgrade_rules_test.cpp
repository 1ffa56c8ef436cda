/*
 * Checks how stat rows follow from a record and the upgrades on it, and when a stat may be raised
 * or lowered and at what price. Tables() adds one club set and one enchant price to the sample
 * tables. Each test loads them into its own GameDataRig and hands that rig's data tables to the
 * functions under test.
 */
#include "myroom/upgrade_rules.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kClubs = kDefaultClubSetId + 1;

DataArchiveWriter Tables()
{
    DataArchiveWriter tables = SampleTables();
    ClubSetData& clubs = tables.Add<ClubSetData>(kClubs, "Steel clubs");
    clubs.statBonus = {10, 8, 6, 2, 2};
    clubs.maxStats = {12, 8, 9, 0x104, 2}; // only the low byte of a maximum counts
    tables.Add<EnchantData>(EnchantId(1, 2)).price = 1800;
    return tables;
}

TEST(UpgradeRules, AClubSetsRowsAreItsBaseAndUpgradesAgainstItsLimits)
{
    GameDataRig rig(Tables());
    const ClubSetUpgrades upgrades{1, 0, 2, 0, 0};
    const std::optional<UpgradeRows> rows = ClubSetUpgradeRows(rig.game.GetDataTables(), kClubs, &upgrades);
    ASSERT_TRUE(rows);
    // Base 10 plus 1 upgrade gives 11. The limit of 12 leaves room for 12 - 10 = 2 levels, one of
    // them used.
    EXPECT_EQ((*rows)[0], (UpgradeRow{.current = 11, .maximum = 12, .level = 1, .levelMax = 2}));
    // 0x104 & 0xFF is 4; taken whole, the maximum would be 260.
    EXPECT_EQ((*rows)[3].maximum, 4);

    const struct {
        size_t stat;
        bool raise, lower;
    } cases[] = {
        {0, true, true},   // room left, and an upgrade to take back
        {1, false, false}, // at its maximum, never upgraded
        {4, false, false},
    };
    // Stat 4 has base 2 and limit 2, so like stat 1 it has neither room to grow nor a level to
    // give up.
    for (const auto& c : cases) {
        EXPECT_EQ(CanChange((*rows)[c.stat], false), c.raise) << c.stat;
        EXPECT_EQ(CanChange((*rows)[c.stat], true), c.lower) << c.stat;
    }
    EXPECT_FALSE(ClubSetUpgradeRows(rig.game.GetDataTables(), kClubs + 1, &upgrades)) << "no record: nothing shown";
}

TEST(UpgradeRules, ACharacterWithoutUpgradesCannotBeLowered)
{
    GameDataRig rig(Tables());
    PartList parts{};
    rig.game.GetDataTables().GetDefaultParts(CharacterId(0), parts);
    const UpgradeRows rows =
        CharacterUpgradeRows(rig.game.GetDataTables(), {.characterId = CharacterId(0), .parts = &parts, .level = 3});
    for (const UpgradeRow& row : rows) {
        EXPECT_EQ(row.level, 0);
        EXPECT_FALSE(CanChange(row, true));
    }
}

TEST(UpgradeRules, ALoweringAlwaysCostsTheSame)
{
    GameDataRig rig(Tables());
    const CGameDataTables& tables = rig.game.GetDataTables();
    EXPECT_EQ(EnchantPrice(tables, 1, 2, false), 1800u);
    // The same step that costs 1800 to raise has the fixed price when lowered.
    EXPECT_EQ(EnchantPrice(tables, 1, 2, true), kDowngradePrice);
    EXPECT_FALSE(EnchantPrice(tables, 1, 3, false)) << "no step priced from there";
    EXPECT_FALSE(EnchantPrice(tables, 5, 2, false));
}

} // namespace
