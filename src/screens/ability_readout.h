// A golfer's five abilities as the screens show them: each value, and what too much power takes off control and
// accuracy, which the gauges mark as lost and the numbers show in red before the full value.
#pragma once

#include "gamedata/loadout.h"

#include <string>

class CGameDataTables;
struct StatSources;

struct AbilityReadout {
    /// Each point of power above this costs one of control and one of accuracy.
    static constexpr int kBalancedPower = 20;

    PerStat<int> values{};
    PerStat<int> losses{}; ///< Only control and accuracy lose anything.

    int Shown(size_t stat) const { return values[stat] > losses[stat] ? values[stat] - losses[stat] : 0; }
    int ExcessPower() const { return losses[kStatControl]; }
    /// "\c0xffff0000\c7\c0xff000000\c/12": the shown value in red, the full one in black.
    std::string Text(size_t stat) const;
};

AbilityReadout ReadAbilities(const CGameDataTables& tables, const StatSources& sources);
