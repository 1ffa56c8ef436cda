/*
 * Puts a room's details into four local text lines through DescribeRoom, one helper per line. Each
 * helper has a text for a missing record or an unset limit, so the four places are filled.
 */
#include "lobby/dialogs/room_description.h"

#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_mode_info.h"
#include "gamedata/tables/game_data_tables.h"
#include "lobby/dialogs/room_settings.h"

#include <algorithm>

namespace {

std::string DescribeGameType(const RoomDetailInfo& room)
{
    const std::string_view name =
        IsTournamentMode(room.mode) ? GetGameTypeName(room.mode, room.matchId) : GetGameModeName(room.mode);
    return FormatLocal("게임타입 : %s%s"_ko, name, GetTeamSuffix(room.mode));
}

std::string DescribeCourse(uint8_t courseByte)
{
    // Tested first, because this value marks a random pick and is no course to look up.
    if (courseByte == kRandomCourse)
        return GetLocalText("코스 : RANDOM"_ko);
    const CourseData* course = GetGameDataTables().FindCourse(CourseId(CourseNumberOf(courseByte)));
    return course ? FormatLocal("코스 : %s"_ko, course->name.View()) : GetLocalText("코스 : 모름"_ko);
}

std::string DescribeHoles(const RoomDetailInfo& room)
{
    constexpr int kFirstBackHole = 10;

    // The comparison relies on the order of the enum: Random and whatever follows it read as
    // random.
    if (room.holeSelection >= HoleSelection::Random)
        return FormatLocal("시작홀 : 랜덤 홀 / 홀 수 : %d 홀"_ko, room.holeCount);
    const int firstHole = room.holeSelection == HoleSelection::Back ? kFirstBackHole : 1;
    return FormatLocal("시작홀 : %d 홀 / 홀 수 : %d 홀"_ko, firstHole, room.holeCount);
}

std::string DescribeTimeLimit(const RoomDetailInfo& room)
{
    // A tournament limits the whole game, in minutes, and the other modes limit a shot, in
    // seconds. Whole division drops the rest, so 90000 ms reads as 1 minute in a tournament and as
    // 90 seconds elsewhere.
    if (IsTournamentMode(room.mode))
        return FormatLocal("게임제한시간 : %d 분"_ko, room.timeLimitMs / kMinuteMs);
    if (room.timeLimitMs == 0)
        return GetLocalText("타구제한시간 : 없음"_ko);
    return FormatLocal("타구제한시간 : %d 초"_ko, room.timeLimitMs / kSecondMs);
}

} // namespace

const CourseData* FindPicturedCourse(uint8_t courseByte)
{
    // Bytes above 127 share the record of 127, so 200 finds the same picture as 127.
    constexpr uint8_t kLastPictured = 127;
    return GetGameDataTables().FindCourse(CourseId(std::min(courseByte, kLastPictured)));
}

std::string_view GetGameTypeName(GameMode mode, ItemTypeId matchId)
{
    const MatchData* match = GetGameDataTables().FindMatch(matchId);
    return match ? match->name.View() : GetGameModeName(mode);
}

std::string_view GetTeamSuffix(GameMode mode)
{
    return mode == GameMode::TeamTournament ? GetLocalText("팀전"_ko) : "";
}

std::array<std::string, 4> DescribeRoom(const RoomDetailInfo& room)
{
    return {DescribeGameType(room), DescribeCourse(room.course), DescribeHoles(room), DescribeTimeLimit(room)};
}
