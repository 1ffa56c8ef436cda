// The parts that only players who see their rounds through may wear: one for each character.
#pragma once

#include "gamedata/records/user_record.h"

#include <algorithm>
#include <cstdint>

inline constexpr ItemTypeId kFairPlayParts[] = {0x08016800, 0x08058800, 0x08098800, 0x080DC800,
                                                0x08118800, 0x08160800, 0x08190800};

constexpr bool IsFairPlayPart(ItemTypeId part)
{
    return std::ranges::count(kFairPlayParts, part) != 0;
}

/// Three rounds in a hundred or more left before their end.
inline bool QuitsTooOften(const RoundStatsRecord& stats)
{
    constexpr uint64_t kLimitPercent = 3;
    return uint64_t{stats.forcedQuits} * 100 >= kLimitPercent * std::max(stats.gamesPlayed, 1u);
}
