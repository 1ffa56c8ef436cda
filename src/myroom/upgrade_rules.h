// What the upgrade overview and the enchant dialog show of an ability: its value against its maximum, its upgrade
// level against the most it may reach, whether it may be raised or lowered, and what one step costs.
#pragma once

#include "gamedata/tables/game_data_tables.h"

#include <optional>

/// One ability of the overview.
struct UpgradeRow {
    int current = 0;
    int maximum = 0;
    int level = 0;    ///< upgrades made
    int levelMax = 0; ///< the most upgrades the ability takes

    bool operator==(const UpgradeRow&) const = default;
};
using UpgradeRows = PerStat<UpgradeRow>;

/// A character in an outfit, at the account's level. Without upgrades every level reads 0.
UpgradeRows CharacterUpgradeRows(const CGameDataTables& tables, const StatSources& character);
/// A club set with its upgrades (null: none); empty for a club set that the tables lack.
std::optional<UpgradeRows> ClubSetUpgradeRows(const CGameDataTables& tables, ItemTypeId clubSetId,
                                              const ClubSetUpgrades* upgrades);

/// A raise needs room below the maximum, a lowering an upgrade to take back.
bool CanChange(const UpgradeRow& row, bool downgrade);

/// A lowering always costs this much.
constexpr uint32_t kDowngradePrice = 3000;

/// What one step of the ability costs from its upgrade level; empty without a record of that step.
std::optional<uint32_t> EnchantPrice(const CGameDataTables& tables, size_t stat, int level, bool downgrade);
