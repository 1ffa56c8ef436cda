/*
 * Decides whether the own user may join or watch a room, and sends the request. The Find functions
 * only return a text and the first reason found wins, so the order of their checks decides which
 * notice appears. The Request functions do not check anything themselves; a caller asks for a
 * refusal first.
 */
#include "lobby/core/room_admission.h"

#include "base/encoding.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/lobby_lookup.h"
#include "net/packet_writer.h"

namespace {

// Turns the user away when both sides belong to other guilds, or when the user has none. With own
// guild 5, sides 7 and 9 refuse, but 7 and 0 or 7 and 5 do not.
const char* FindGuildRefusal(const CGameInfo& game, const LobbyRoomEntry& room)
{
    const uint32_t own = game.user.info.guild.id;
    const auto isTakenByOthers = [&](Team side) { return room.guildIds[side] != 0 && room.guildIds[side] != own; };
    if (isTakenByOthers(kRedTeam) && isTakenByOthers(kBlueTeam))
        return "타길드의 대전입니다."_ko;
    return own == 0 ? "길드에 가입하셔야 길드대전이 가능합니다."_ko : nullptr;
}

void RequestEntry(ToGame request, uint8_t roomNumber, std::string_view password)
{
    CPacketWriter packet(request);
    packet.WriteU8(roomNumber);
    packet.WriteString(password);
    SendPacket(packet);
    // Entering an existing room is not creating one, so the lobby is told so before the wait
    // begins.
    TellLobby<LM_SET_CREATING_ROOM>(false);
    BeginWait();
}

} // namespace

const char* FindSeatRefusal(const LobbyRoomEntry& room)
{
    // Comes before the seat test, so a full room with a round on is reported as in play.
    if (!room.isWaiting)
        return DescribeJoinFailure(JoinFailure::InPlay);
    return IsFull(room) ? DescribeJoinFailure(JoinFailure::Full) : nullptr;
}

const char* FindJoinRefusal(const CGameInfo& game, const LobbyRoomEntry& room, bool anyGuild)
{
    // Privileged users skip all the checks below, even that for a free seat, but not once a round
    // is on.
    if (room.isWaiting && game.user.info.flags.IsPrivileged())
        return nullptr;
    if (const char* refusal = FindSeatRefusal(room))
        return refusal;
    if (room.mode == GameMode::TeamTournament && DoesOwnUserQuitOften(game))
        return "강제 종료율이 높은 유저는 30인 팀전 게임을 할 수 없습니다."_ko;
    return room.mode == GameMode::GuildBattle && !anyGuild ? FindGuildRefusal(game, room) : nullptr;
}

const char* FindWatchRefusal(const CGameInfo& game, const LobbyRoomEntry& room)
{
    if (!room.isWaiting)
        return DescribeJoinFailure(JoinFailure::InPlay);
    if (game.user.info.flags.IsPrivileged())
        return nullptr;
    // Must precede the test below, where 0 of 0 places would be reported as full.
    if (room.maxGallery == 0)
        return "갤러리 입장이 허가되지 않은 방입니다."_ko;
    return room.gallery == room.maxGallery ? DescribeJoinFailure(JoinFailure::Full) : nullptr;
}

void RequestJoin(uint8_t roomNumber, std::string_view password)
{
    RequestEntry(ToGame::JoinRoom, roomNumber, password);
}

void RequestWatch(uint8_t roomNumber)
{
    // Sends an empty password, so both requests have the same fields.
    RequestEntry(ToGame::WatchRoom, roomNumber, {});
}

const char* DescribeJoinFailure(JoinFailure failure)
{
    switch (failure) {
    case JoinFailure::Full: return "정원이 초과 되었습니다"_ko;
    case JoinFailure::NoSuchRoom: return "존재하지 않는 방입니다"_ko;
    case JoinFailure::WrongPassword: return "비밀번호가 틀렸습니다"_ko;
    case JoinFailure::LevelTooLow: return "현재 레벨에서는 방을 만들수 없습니다."_ko;
    case JoinFailure::NotCreated:
    case JoinFailure::CreationRefused: return "방만들기 요청이 실패했습니다"_ko;
    case JoinFailure::InPlay: return "게임 진행중인 방입니다"_ko;
    case JoinFailure::NoRoomFound: return "게임을 할 수 있는 방을 찾지 못했습니다."_ko;
    case JoinFailure::NoGuild: return "길드에 가입해야 합니다."_ko;
    case JoinFailure::NotEnoughZel: return "젤배틀에 필요한 젤이 모자릅니다."_ko;
    }
    // Reached by a number from outside the enum.
    return nullptr;
}
