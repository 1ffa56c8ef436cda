#include "myroom/upgrade_rules.h"

#include "myroom/ability_rules.h"

#include <algorithm>

UpgradeRows CharacterUpgradeRows(const CGameDataTables& tables, const StatSources& character)
{
    UpgradeRows rows;
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        UpgradeRow& row = rows[stat];
        const CharacterStat own = CharacterStatOf(tables, character, stat);
        row.maximum = own.maximum;
        row.current = own.current;
        row.level = character.upgrades ? (*character.upgrades)[stat] : 0;
        row.levelMax = tables.GetStat(stat, 0, character.parts, character.accessories, character.level);
    }
    return rows;
}

std::optional<UpgradeRows> ClubSetUpgradeRows(const CGameDataTables& tables, ItemTypeId clubSetId,
                                              const ClubSetUpgrades* upgrades)
{
    const ClubSetData* clubSet = tables.FindClubSet(clubSetId);
    if (!clubSet)
        return std::nullopt;
    UpgradeRows rows;
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        UpgradeRow& row = rows[stat];
        const int base = clubSet->statBonus[stat];
        row.level = upgrades ? (*upgrades)[stat] : 0;
        row.maximum = static_cast<uint8_t>(clubSet->maxStats[stat]);
        row.current = base + row.level;
        row.levelMax = row.maximum - base;
    }
    return rows;
}

bool CanChange(const UpgradeRow& row, bool downgrade)
{
    return downgrade ? row.level > 0 : row.current < row.maximum;
}

std::optional<uint32_t> EnchantPrice(const CGameDataTables& tables, size_t stat, int level, bool downgrade)
{
    if (stat >= kStatCount || level < 0)
        return std::nullopt;
    const EnchantData* step = tables.FindEnchant(EnchantId(static_cast<uint32_t>(stat), static_cast<uint32_t>(level)));
    if (!step)
        return std::nullopt;
    return downgrade ? kDowngradePrice : step->price;
}
