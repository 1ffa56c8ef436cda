// The levels of players and caddies. A level byte counts from 0, and experience is counted within the level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t kPlayerLevels = 51;
constexpr size_t kCaddieLevelSteps = 3;

struct LevelInfo {
    uint32_t needed;     ///< The experience that completes the level.
    uint32_t cumulative; ///< The same, with that of all lower levels.
};

/// A level beyond the table counts as the highest.
const LevelInfo& GetPlayerLevel(size_t level);
const LevelInfo& GetCaddieLevel(size_t level);

/// Rank and grade, translated: six grades of the first rank, five of each other. Empty beyond the table.
std::string_view GetLevelName(size_t level);

/// "level_001" for level 0: the picture of a level.
std::string GetLevelImageName(uint8_t level);

constexpr uint32_t LadderGradeOf(uint32_t ladderPoints)
{
    constexpr uint32_t kPointsPerGrade = 100;
    return ladderPoints / kPointsPerGrade;
}
