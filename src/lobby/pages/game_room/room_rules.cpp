/*
 * Answers a room's questions from the lobby's data without opening a window: may the round start,
 * where do the course and hole arrows lead, do rookie limits apply, how does the title read, who
 * ranks where. CanStartRound builds on the team count and on AreAllReady, FormatRoomTitle on the
 * two text helpers, and RankPlayers on IsAhead. Most functions take the room or the players as
 * arguments, but FindRoomCourse and AreRookieRulesInForce read the lobby's current state at each
 * call. Only RankPlayers writes to what it is given.
 */
#include "lobby/pages/game_room/room_rules.h"

#include "base/encoding.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_lookup.h"
#include "engine/core/text/local_format.h"
#include "lobby/dialogs/room_settings.h"

#include <algorithm>

namespace {

// Compares head counts only: two red and two blue are even, and so is a list with nobody in either
// team.
bool AreTeamsEven(const RoomPlayerList& players)
{
    const auto membersOf = [&](Team team) {
        return std::count_if(players.begin(), players.end(),
                             [team](const UserListEntry& player) { return player.GetTeam() == team; });
    };
    return membersOf(kRedTeam) == membersOf(kBlueTeam);
}

/// A tournament goes by the name of its class.
std::string_view GetModeTitle(const LobbyRoomEntry& room)
{
    // The class is looked up only for tournaments. A matchId that the tables lack falls back to
    // the mode's name.
    const MatchData* match = IsTournamentMode(room.mode) ? GetGameDataTables().FindMatch(room.matchId) : nullptr;
    return match ? match->name.View() : GetGameModeName(room.mode);
}

std::string FormatTimeLimit(const LobbyRoomEntry& room)
{
    // Outside tournaments a shot time of 0 stands for no limit, so it must not reach the number
    // formatting below.
    if (!IsTournamentMode(room.mode) && room.shotTimeMs == 0)
        return GetLocalText("시간제한없음"_ko);
    return RoomSettings::Of(room).FormatTimeLimit();
}

bool IsAhead(const RoomPlayerRecord& a, const RoomPlayerRecord& b)
{
    // The lower score leads, and more Zel breaks a tie: -3 is ahead of -1 whatever the Zel.
    // Players equal in both are not ahead of each other, which is what lets them share a rank.
    return a.scoreTotal != b.scoreTotal ? a.scoreTotal < b.scoreTotal : a.zelTotal > b.zelTotal;
}

} // namespace

bool AreAllReady(const RoomPlayerList& players)
{
    return std::all_of(players.begin(), players.end(),
                       [](const UserListEntry& player) { return player.IsMaster() || player.IsReady(); });
}

bool CanStartRound(const LobbyRoomEntry& room, const RoomPlayerList& players, bool privileged)
{
    // A lone player can start only a tournament, unless privileged.
    if (!IsTournamentMode(room.mode) && players.size() == 1 && !privileged)
        return false;
    // A match needs every place taken and equal teams, and privilege does not lift this: three
    // players in a room for four cannot start.
    if (room.mode == GameMode::Match && (players.size() < room.maxPlayers || !AreTeamsEven(players)))
        return false;
    return AreAllReady(players);
}

uint8_t StepQuickCourse(uint8_t course, int step)
{
    const uint8_t end = step < 0 ? kQuickCourses.front() : kQuickCourses.back();
    const auto at = std::find(kQuickCourses.begin(), kQuickCourses.end(), course);
    // Both tests must come before the indexing, which would otherwise step outside the array. With
    // +1, course 7 leads to 9 and 9 stays 9; with -1, course 0 leads to 10. Course 8 is not in the
    // list and goes to 10 or 9, depending on the direction.
    return at == kQuickCourses.end() || course == end ? end : at[step];
}

std::optional<HoleSelection> StepHoleSelection(HoleSelection selection, int step)
{
    const HoleSelection end = step < 0 ? HoleSelection::Front : HoleSelection::Back;
    if (selection == end)
        return std::nullopt;
    // From random a step reaches the end, from the opposite end it reaches random. Front with +1
    // gives random, then back, then nothing.
    return selection == HoleSelection::Random ? end : HoleSelection::Random;
}

const CourseData* FindRoomCourse()
{
    return GetGameDataTables().FindCourse(CourseId(CourseNumberOf(LobbyCurrentRoom.course)));
}

bool AreRookieRulesInForce()
{
    return ChannelHas(LobbyChannelEntry::kRookie) && !IsOwnUserPrivileged();
}

bool IsTooHardForRookies(const CourseData& course)
{
    // The limit is inclusive: difficulty 2 is still open to rookies, 3 is not.
    constexpr uint8_t kHardestForRookies = 2;
    return course.Difficulty() > kHardestForRookies;
}

std::string FormatRoomTitle(const LobbyRoomEntry& room, std::string_view timeText)
{
    return FormatLocal("[%d] %s %s    %s %s  %2d홀  (%d/%d)  %s"_ko, room.roomNumber,
                       room.isPublic ? "" : GetLocalText("[비]"_ko), room.title.View(), GetModeTitle(room),
                       room.mode == GameMode::TeamTournament ? GetLocalText("팀전"_ko) : "", room.holeCount,
                       room.players, room.maxPlayers, timeText.empty() ? FormatTimeLimit(room) : std::string(timeText));
}

void RankPlayers(std::deque<RoomPlayerRecord>& players)
{
    for (RoomPlayerRecord& player : players) {
        // One who left keeps the rank from before and does not push the others down either.
        if (player.status == RoomPlayerStatus::Left)
            continue;
        const auto ahead = std::count_if(players.begin(), players.end(), [&](const RoomPlayerRecord& other) {
            return other.status != RoomPlayerStatus::Left && IsAhead(other, player);
        });
        // The rank is one more than the number of players ahead. With equal Zel, scores of -5, -3,
        // -3 and 0 give ranks 1, 2, 2 and 4.
        player.rank = static_cast<uint8_t>(ahead + 1);
    }
}
