/*
 * Looks up a mode's limits in a fixed table; the name lookup goes through the same search and then
 * translates what it finds.
 */
#include "gamedata/game_mode_info.h"

#include "base/encoding.h"
#include "engine/core/text/local_text.h"

#include <iterator>

const GameModeInfo* FindGameMode(GameMode mode)
{
    // Indexed by the numeric value of GameMode, so the rows must keep the order of its
    // enumerators.
    static const GameModeInfo kModes[] = {
        {"스트로크"_ko, 4, 2, 3},         {"매치"_ko, 4, 2, 6},
        {"개인 래더"_ko, 2, 2, 9},        {"30인 대회"_ko, 30, 10, 9},
        {"30인 대회 팀전"_ko, 30, 10, 9}, {"길드 대전"_ko, 30, 10, 9},
        {"젤배틀"_ko, 4, 2, 6},           {"처음 시작하기"_ko, 1, 1, 1},
        {"캐디와 배우기"_ko, 1, 1, 1},
    };
    const auto row = static_cast<size_t>(mode);
    return row < std::size(kModes) ? &kModes[row] : nullptr;
}

std::string_view GetGameModeName(GameMode mode)
{
    const GameModeInfo* info = FindGameMode(mode);
    return info ? GetLocalText(info->sourceName) : "";
}
