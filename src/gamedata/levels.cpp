/*
 * Answers level lookups from tables that are built once: the experience tables at compile time,
 * the names on the first call for one. Experience lookups clamp a level past the end to the last
 * row, while a name lookup answers it with an empty text.
 */
#include "gamedata/levels.h"

#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_text.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Keeps a running sum that already includes the level's own need: 30, 40, 50 become the cumulative
// values 30, 70, 120.
template <size_t Count>
constexpr std::array<LevelInfo, Count> InitLevelTable(const uint32_t (&needed)[Count])
{
    std::array<LevelInfo, Count> table{};
    uint32_t sum = 0;
    for (size_t level = 0; level < Count; ++level)
        table[level] = {needed[level], sum += needed[level]};
    return table;
}

// clang-format off
constexpr std::array<LevelInfo, kPlayerLevels> kPlayerTable = InitLevelTable({
    30, 40, 50, 60, 70, 168,
    133, 148, 163, 178, 445,
    267, 288, 309, 330, 990,
    660, 716, 772, 828, 2898,
    1656, 1742, 1828, 1914, 5742,
    2871, 2994, 3117, 3240, 9720,
    4536, 4684, 4832, 4980, 14940,
    6972, 7168, 7364, 7560, 15120,
    9072, 9322, 9572, 9822, 19644,
    9822, 10122, 10422, 10722, 21444,
});
// clang-format on

constexpr std::array<LevelInfo, kCaddieLevelSteps> kCaddieTable = InitLevelTable({520, 680, 840});

std::array<std::string, kPlayerLevels> SourceLevelNames()
{
    const char* const ranks[] = {"루키"_ko,     "비기너"_ko, "주니어"_ko,     "시니어"_ko,   "아마추어"_ko,
                                 "세미프로"_ko, "프로"_ko,   "내셔날프로"_ko, "월드프로"_ko, "마스터"_ko};
    // Only the first rank has an F, so 1 + 10 * 5 names fill all 51 entries: level 1 is the first
    // rank's E, level 6 the second's, and level 50 the last rank's A.
    std::array<std::string, kPlayerLevels> names = {std::string(ranks[0]) + 'F'};
    size_t level = 1;
    for (const char* rank : ranks)
        for (const char grade : {'E', 'D', 'C', 'B', 'A'})
            names[level++] = std::string(rank) + grade;
    return names;
}

} // namespace

const LevelInfo& GetPlayerLevel(size_t level)
{
    return kPlayerTable[std::min(level, kPlayerLevels - 1)];
}

const LevelInfo& GetCaddieLevel(size_t level)
{
    return kCaddieTable[std::min(level, kCaddieLevelSteps - 1)];
}

std::string_view GetLevelName(size_t level)
{
    static const auto kNames = SourceLevelNames();
    return level < kNames.size() ? GetLocalText(kNames[level].c_str()) : "";
}

std::string GetLevelImageName(uint8_t level)
{
    return FormatText("level_%03d", level + 1);
}
