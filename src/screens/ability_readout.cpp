/*
 * Gathers each ability from the tables and works out the losses apart, leaving the full values
 * untouched for the text.
 */
#include "screens/ability_readout.h"

#include "base/format.h"
#include "gamedata/tables/game_data_tables.h"

#include <algorithm>

std::string AbilityReadout::Text(size_t stat) const
{
    return FormatText("\\c0xffff0000\\c%d\\c0xff000000\\c/%d", Shown(stat), values[stat]);
}

AbilityReadout ReadAbilities(const CGameDataTables& tables, const StatSources& sources)
{
    AbilityReadout readout;
    for (size_t stat = 0; stat < kStatCount; ++stat)
        readout.values[stat] = tables.GetStatParts(stat, sources);
    // Power 27 gives 7, so control 5 shows as 0. Without the floor at 0, low power would raise
    // both abilities.
    const int excess = std::max(readout.values[kStatPower] - AbilityReadout::kBalancedPower, 0);
    readout.losses[kStatControl] = excess;
    readout.losses[kStatImpact] = excess;
    return readout;
}
