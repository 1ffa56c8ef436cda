// The ways a round can be played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr size_t kCourseHoles = 18;

enum class GameMode : uint8_t {
    Stroke,
    Match,
    Ladder,
    Tournament,
    TeamTournament,
    GuildBattle,
    ZelBattle,
    FirstStart,
    CaddieLessons,
    NoRoom = 10, ///< The mode of the lobby's current room while the player is in none.
};

enum class PlayType : uint32_t { Online, Family, Practice, SpecialShotPractice };

enum class HoleSelection : uint8_t { Front, Back, Random };

enum class Weather : uint8_t { Fine = 0, Rain = 2 };

/// Up to thirty players play at once, against a game clock instead of a shot clock.
constexpr bool IsTournamentMode(GameMode mode)
{
    return mode >= GameMode::Tournament && mode <= GameMode::GuildBattle;
}
constexpr bool IsLessonMode(GameMode mode)
{
    return mode == GameMode::FirstStart || mode == GameMode::CaddieLessons;
}
