/*
 * Formats the numbers of ranking rows and of the own record. The category of the request decides
 * how a row's value is read and written, so the caller must pass the one that the entries were
 * asked for with. Values without a record, and totals of zero, become a text before any division
 * or number format is reached.
 */
#include "ranking/rows/rank_texts.h"

#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_format.h"
#include "gamedata/levels.h"
#include "gamedata/records/user_record.h"

#include <algorithm>
#include <cmath>

namespace {

std::string NoRecord()
{
    return GetLocalText("기록없음"_ko);
}

std::string NoGames()
{
    return GetLocalText("전적없음"_ko);
}

uint32_t CountedHoles(const RoundStatsRecord& stats)
{
    // The cap keeps the difference from wrapping: 5 holes played with 7 not counted gives 5 - 5 =
    // 0, which the callers treat as no record.
    return stats.holesPlayed - std::min(stats.holesNotCounted, stats.holesPlayed);
}

} // namespace

uint32_t TotalExperience(uint16_t level, uint32_t experience)
{
    // Entry n - 1 of the table is added for level n: level 3 adds the cumulative value of entry 2,
    // level 0 adds nothing. A level beyond the table uses its last entry.
    const size_t lower = std::min<size_t>(level, kPlayerLevels);
    return experience + (lower == 0 ? 0 : GetPlayerLevel(lower - 1).cumulative);
}

std::string UserValueText(RankValue value, uint32_t category)
{
    if (!value.IsRecord())
        return NoRecord();
    // The best score is read as an integer, the others as floats: 71.5 strokes gives "71.50", and
    // 45.5 ladder points give "45.50%".
    switch (static_cast<UserCategory>(category)) {
    case UserCategory::Experience:
    case UserCategory::AverageStrokes: return FormatText("%4.2f", value.AsFloat());
    case UserCategory::BestScore: return FormatText("%d", value.AsInt());
    case UserCategory::LadderPoints: return FormatText("%3.2f%%", value.AsFloat());
    default: return FormatText("%3.1f%%", value.AsFloat());
    }
}

uint32_t UserCountValue(const UserRankEntry& entry, uint32_t category)
{
    if (category == static_cast<uint32_t>(UserCategory::Experience))
        return TotalExperience(entry.level, entry.experience);
    return entry.count;
}

std::string LadderRateText(RankValue value)
{
    return value.IsRecord() ? FormatText("%3.2f%%", value.AsFloat()) : NoGames();
}

std::string LadderRecordText(uint32_t wins, uint32_t losses, uint32_t draws)
{
    // Added in 64 bits, so that large counts cannot wrap round to 0 and pass for no games.
    if (uint64_t{wins} + losses + draws == 0)
        return NoGames();
    return FormatLocal("%d승-%d패-%d무"_ko, wins, losses, draws);
}

std::string SchoolValueText(const SchoolRankEntry& entry, uint32_t category)
{
    switch (static_cast<SchoolCategory>(category)) {
    case SchoolCategory::Experience: return FormatText("%d", entry.wholeValue);
    case SchoolCategory::AverageStrokes:
    case SchoolCategory::LongestDrive: {
        const float value = entry.value.AsFloat();
        // NaN needs its own test, because comparing it with a number is false.
        return std::isnan(value) || value < -9000.0f ? NoRecord() : FormatText("%4.2f", value);
    }
    default: return FormatText("%d", entry.value.AsInt());
    }
}

RankChange RankChangeOf(uint32_t rank, uint32_t previousRank)
{
    // Tested first, or a new entry at rank 5 would count as fallen by 5 places. A smaller rank is
    // better: from 5 to 3 is risen by 2.
    if (previousRank == 0)
        return {RankChange::New};
    if (rank > previousRank)
        return {RankChange::Fallen, rank - previousRank};
    if (rank < previousRank)
        return {RankChange::Risen, previousRank - rank};
    return {RankChange::Same};
}

std::string OwnAverageText(const RoundStatsRecord& stats)
{
    const uint32_t counted = CountedHoles(stats);
    if (counted == 0)
        return NoRecord();
    // Strokes over par are scaled to 18 holes and added to a par of 72: 9 over par in 54 counted
    // holes gives 9 * 18 / 54 + 72 = "75.00".
    return FormatText("%4.2f", stats.strokesOverPar * 18.0 / counted + 72.0);
}

std::string OwnFairwayText(const RoundStatsRecord& stats)
{
    const uint32_t counted = CountedHoles(stats);
    if (counted == 0)
        return NoRecord();
    // 30 hits in 40 counted holes give "75.0%".
    return FormatText("%4.1f%%", stats.fairwayHits * 100.0 / counted);
}

std::string OwnPuttingText(const RoundStatsRecord& stats)
{
    if (stats.putts == 0)
        return NoRecord();
    return FormatText("%4.1f%%", stats.holedPutts * 100.0 / stats.putts);
}

std::string OwnLadderRateText(const RoundStatsRecord& stats)
{
    const uint64_t total = uint64_t{stats.ladderWins} + stats.ladderLosses + stats.ladderDraws;
    if (total == 0)
        return NoGames();
    return FormatText("%3.2f", (stats.ladderWins + stats.ladderDraws / 2) * 100.0 / static_cast<double>(total));
}
