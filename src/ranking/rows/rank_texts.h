// The texts of the ranking rows and of the own record, as free functions of plain values.
#pragma once

#include "gamedata/records/rank_records.h"

#include <string>

struct RoundStatsRecord;

/// Experience counted from level 0: that of every lower level (the table's, at most all of it) and the level's own.
uint32_t TotalExperience(uint16_t level, uint32_t experience);

/// The value column of a user row, by the category asked for.
std::string UserValueText(RankValue value, uint32_t category);
/// The first number column of a user row.
uint32_t UserCountValue(const UserRankEntry& entry, uint32_t category);
/// The win rate of a ladder row.
std::string LadderRateText(RankValue value);
/// "%d승-%d패-%d무", or the text for no games.
std::string LadderRecordText(uint32_t wins, uint32_t losses, uint32_t draws);
/// The value column of a school row, by the category asked for.
std::string SchoolValueText(const SchoolRankEntry& entry, uint32_t category);

/// How a row's rank moved since the previous ranking.
struct RankChange {
    enum Kind { New, Fallen, Risen, Same } kind = Same;
    uint32_t places = 0;
};
RankChange RankChangeOf(uint32_t rank, uint32_t previousRank);

// The own record, from the own user's statistics.

std::string OwnAverageText(const RoundStatsRecord& stats);
std::string OwnFairwayText(const RoundStatsRecord& stats);
std::string OwnPuttingText(const RoundStatsRecord& stats);
std::string OwnLadderRateText(const RoundStatsRecord& stats);
