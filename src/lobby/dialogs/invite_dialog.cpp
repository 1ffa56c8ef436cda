#include "lobby/dialogs/invite_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_mode_info.h"
#include "gamedata/levels.h"

REGISTER_CLASS(FrInviteDlg);

namespace {

constexpr float kAnswerSeconds = 5;
constexpr float kBroadcastAnswerSeconds = 15;

std::string WordInvitation(const LobbyUserEntry& inviter, const LobbyRoomEntry& room)
{
    const std::string_view name = inviter.nickname;
    switch (room.mode) {
    case GameMode::Stroke:
    case GameMode::Match:
    case GameMode::ZelBattle:
        return FormatLocal("%s(%s)님께서 당신을 초대하셨습니다.\n%s %d홀 게임입니다.\n초대에 응하시겠습니까?"_ko, name,
                           GetLevelName(inviter.level), GetGameModeName(room.mode), room.holeCount);
    case GameMode::Ladder:
        return FormatLocal("%s(%d)님께서 당신을 초대하셨습니다.\n%d홀 게임입니다.초대에 응하시겠습니까?"_ko, name,
                           inviter.ladderPoints, room.holeCount);
    case GameMode::Tournament:
    case GameMode::TeamTournament:
        return FormatLocal("%s님께서 당신을 초대하셨습니다.\n초대에 응하시겠습니까?"_ko, name);
    case GameMode::GuildBattle:
        return FormatLocal(
            "%s님이 \\c0xffff0000\\c길드대전\\c0xffff0000\\c에 당신을 초대하셨습니다.\n초대를 수락하시겠습니까?"_ko,
            name);
    default: return {};
    }
}

} // namespace

void FrInviteDlg::SetInvitation(const LobbyUserEntry& inviter, const LobbyRoomEntry& room)
{
    m_roomNumber = room.roomNumber;
    if (inviter.flags.IsGalleryAccount()) {
        SetMessage(
            GetLocalText("\\c0xffff0000\\c<옵저버>\n수락하시면 경기가 TV에 방송되며, 승리하시면 상품을 드립니다."_ko));
        SetTimeout(kBroadcastAnswerSeconds);
    } else {
        SetMessage(WordInvitation(inviter, room));
        SetTimeout(kAnswerSeconds);
    }
}
