/*
 * Builds the single title line from a room's entry. FormatRoomTitle fills a localised pattern,
 * taking the mode's name and, when the caller passes no time text, the time limit from the two
 * helpers above it.
 */
#include "lobby/pages/game_room/room_title.h"

#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_mode_info.h"
#include "gamedata/tables/game_data_tables.h"
#include "lobby/dialogs/room_settings.h"

namespace {

/// A tournament goes by the name of its class.
std::string_view GetModeTitle(const LobbyRoomEntry& room)
{
    const MatchData* match = IsTournamentMode(room.mode) ? GetGameDataTables().FindMatch(room.matchId) : nullptr;
    // A tournament whose matchId is not in the tables still gets a name, that of its mode.
    return match ? match->name.View() : GetGameModeName(room.mode);
}

std::string FormatTimeLimit(const LobbyRoomEntry& room)
{
    // Zero means unlimited only outside tournaments; a tournament's limit goes to RoomSettings
    // whatever its shot time.
    if (!IsTournamentMode(room.mode) && room.shotTimeMs == 0)
        return GetLocalText("시간제한없음"_ko);
    return RoomSettings::Of(room).FormatTimeLimit();
}

} // namespace

std::string FormatRoomTitle(const LobbyRoomEntry& room, std::string_view timeText)
{
    return FormatLocal("[%d] %s %s    %s %s  %2d홀  (%d/%d)  %s"_ko, room.roomNumber,
                       room.isPublic ? "" : GetLocalText("[비]"_ko), room.title.View(), GetModeTitle(room),
                       room.mode == GameMode::TeamTournament ? GetLocalText("팀전"_ko) : "", room.holeCount,
                       room.players, room.maxPlayers, timeText.empty() ? FormatTimeLimit(room) : std::string(timeText));
}
