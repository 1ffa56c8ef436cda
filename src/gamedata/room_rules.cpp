/*
 * Decides whether a room may start and where the course and hole arrows lead. CanStartRound weighs
 * the mode and the number of players before it asks AreAllReady. Nothing here keeps state or
 * changes its arguments.
 */
#include "gamedata/room_rules.h"

#include "gamedata/tables/game_data_tables.h"

#include <algorithm>

namespace {

bool AreTeamsEven(const RoomPlayerList& players)
{
    const auto membersOf = [&](Team team) {
        return std::count_if(players.begin(), players.end(),
                             [team](const UserListEntry& player) { return player.GetTeam() == team; });
    };
    return membersOf(kRedTeam) == membersOf(kBlueTeam);
}

} // namespace

bool AreAllReady(const RoomPlayerList& players)
{
    return std::all_of(players.begin(), players.end(),
                       [](const UserListEntry& player) { return player.IsMaster() || player.IsReady(); });
}

bool CanStartRound(const LobbyRoomEntry& room, const RoomPlayerList& players, bool privileged)
{
    if (!IsTournamentMode(room.mode) && players.size() == 1 && !privileged)
        return false;
    // A match needs a full room as well as equal sides: with maxPlayers 4, three players are
    // refused, and so is a split of 3 to 1.
    if (room.mode == GameMode::Match && (players.size() < room.maxPlayers || !AreTeamsEven(players)))
        return false;
    return AreAllReady(players);
}

uint8_t StepQuickCourse(uint8_t course, int step)
{
    const uint8_t end = step < 0 ? kQuickCourses.front() : kQuickCourses.back();
    const auto at = std::find(kQuickCourses.begin(), kQuickCourses.end(), course);
    // The end is tested before at[step], which would otherwise leave the array. From 7, +1 gives
    // 9; 8 is not in the list, so +1 gives 9 there too.
    return at == kQuickCourses.end() || course == end ? end : at[step];
}

std::optional<HoleSelection> StepHoleSelection(HoleSelection selection, int step)
{
    const HoleSelection end = step < 0 ? HoleSelection::Front : HoleSelection::Back;
    if (selection == end)
        return std::nullopt;
    return selection == HoleSelection::Random ? end : HoleSelection::Random;
}

bool IsTooHardForRookies(const CourseData& course)
{
    // Inclusive: 2 is still allowed, 3 is too hard.
    constexpr uint8_t kHardestForRookies = 2;
    return course.Difficulty() > kHardestForRookies;
}
