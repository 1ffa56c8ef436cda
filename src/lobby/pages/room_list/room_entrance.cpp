/*
 * Takes the player from the room list into a room: by joining, watching, quick start, making a
 * room or accepting an invitation. The paths share one lock: the list and its buttons are switched
 * off before a request or dialog, and come back when it is cancelled or fails. Answers arrive as
 * messages in OnMessage. For a private room, currentRoom must be set before the password dialog
 * opens, because its close handler reads the room number from there.
 */
#include "lobby/pages/room_list/room_entrance.h"

#include "app/options/options.h"
#include "base/encoding.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/game_mode_info.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/dialogs/invite_dialog.h"
#include "lobby/dialogs/make_room_dialog.h"
#include "lobby/dialogs/password_dialog.h"
#include "lobby/dialogs/room_detail_dialog.h"
#include "lobby/pages/room_list/room_table.h"
#include "net/packet_writer.h"

namespace {

UserFlags OwnFlags(const CGameInfo& game)
{
    return game.user.info.flags;
}

bool IsLadderChannel(const CGameInfo& game)
{
    return game.lobby.ChannelHas(LobbyChannelEntry::kLadder);
}

// The level counts only in channels with the level flag. There, level 10 is refused and level 11
// accepted, unless the user is privileged; elsewhere anybody may make a room.
bool MayMakeRooms(const CGameInfo& game)
{
    constexpr uint8_t kLeastLevel = 11;
    return !game.lobby.ChannelHas(LobbyChannelEntry::kRoomCreationByLevel) || game.user.stats.level >= kLeastLevel ||
           game.user.info.flags.IsPrivileged();
}

/// Nobody can refuse to hear a privileged user.
bool AcceptsInvitationFrom(const CGameInfo& game, const COptions* options, const LobbyUserEntry& inviter)
{
    // Without options, an ordinary inviter is turned down. Staff are spared ordinary invitations
    // whatever their option says.
    return inviter.flags.IsPrivileged() || (options && options->IsInvitationAllowed() && !OwnFlags(game).IsStaff());
}

// The rooms that a quick start makes when it finds none. Each is for as many players as its mode allows.
constexpr RoomSettings kQuickStroke{.mode = GameMode::Stroke, .holeCount = 3, .shotTimeMs = 40 * kSecondMs};
constexpr RoomSettings kQuickZelBattle{.mode = GameMode::ZelBattle, .holeCount = 6, .shotTimeMs = 40 * kSecondMs};
constexpr RoomSettings kQuickLadder{.mode = GameMode::Ladder, .holeCount = 9, .shotTimeMs = 60 * kSecondMs};
constexpr RoomSettings kQuickTournament{.mode = GameMode::Tournament, .holeCount = 18, .gameTimeMs = 40 * kMinuteMs};

const RoomSettings& ChooseQuickRoom(const CGameInfo& game)
{
    // Tournament is tested first, so it wins in a channel that has both flags. The ladder's room
    // is not chosen here but in OnQuickMatchClosed, after a question.
    if (game.lobby.ChannelHas(LobbyChannelEntry::kTournament))
        return kQuickTournament;
    return game.lobby.ChannelHas(LobbyChannelEntry::kZelBattle) ? kQuickZelBattle : kQuickStroke;
}

// Takes the settings by value, so that filling in the player limit leaves the constants alone. The
// mode must be one that FindGameMode knows, as its result is used unchecked.
void MakeQuickRoom(RoomSettings settings, const char* title)
{
    settings.userLimit = FindGameMode(settings.mode)->maxPlayers;
    settings.SendCreateRoom(GetLocalText(title), "");
    TellLobby<LM_SET_CREATING_ROOM>(true);
}

} // namespace

RoomEntrance::RoomEntrance(CLobbyMain& lobby, RoomTable& rooms) : LobbyPiece(lobby), m_rooms(rooms)
{
    auto on = lobby.AddEvents(this, Page::kRoomList);
    on.Bind("makeroom", m_makeRoomButton, [this](FrButton& button) { button.Enable(!IsLadderChannel(Game())); });
    on.Click("makeroom", &RoomEntrance::OpenMakeRoom);
    on.Bind("quickstart", m_quickStartButton,
            [this](FrButton& button) { button.Enable(!OwnFlags(Game()).IsGalleryAccount()); });
    on.Click("quickstart", &RoomEntrance::QuickJoin);
    on.Click("enter", &RoomEntrance::JoinSelectedRoom);
    on.DoubleClick("room", &RoomEntrance::JoinSelectedRoom);
    on.Click("gallery", &RoomEntrance::WatchSelectedRoom);
    on.RightClick("room", [this] {
        // The right click has to select the room under the cursor first, since RequestDetails
        // works on the selected one.
        m_rooms.SelectHoveredRoom();
        RequestDetails();
    });
    on.Click("room_info", [this] {
        if (const LobbyRoomEntry* room = m_rooms.GetSelectedRoom())
            Game().lobby.currentRoom = *room;
        RequestDetails();
    });
}

void RoomEntrance::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    // The creating flag and the join password are merely kept here, for other pieces to set and
    // ask for by message.
    case LM_SET_CREATING_ROOM: m_creatingRoom = Unpack<LM_SET_CREATING_ROOM>(message).creating; return;
    case LM_GET_CREATING_ROOM: return Answer(Unpack<LM_GET_CREATING_ROOM>(message).creating, m_creatingRoom);
    case LM_SET_JOIN_PASSWORD: m_joinPassword = Unpack<LM_SET_JOIN_PASSWORD>(message).password; return;
    case LM_GET_JOIN_PASSWORD: return Answer(Unpack<LM_GET_JOIN_PASSWORD>(message).password, m_joinPassword);
    case LM_JOIN_FAILED: return OnJoinFailed(JoinFailure{Unpack<LM_JOIN_FAILED>(message).reason});
    case LM_ROOM_DETAIL: return ShowDetails(Unpack<LM_ROOM_DETAIL>(message).gone);
    case LM_INVITATION: {
        const auto [room, inviter] = Unpack<LM_INVITATION>(message);
        return ShowInvitation(room, inviter);
    }
    default: return;
    }
}

// Enabling gives back no more than the user may have: make room stays off on the ladder, and quick
// start for gallery accounts. An open details dialog gets its join button back, but is not touched
// when the controls go off.
void RoomEntrance::SetRoomListControlsEnabled(bool enabled)
{
    m_rooms.Enable(enabled);
    m_quickStartButton.Enable(enabled && !OwnFlags(Game()).IsGalleryAccount());
    m_makeRoomButton.Enable(enabled && !IsLadderChannel(Game()));
    if (enabled && m_roomDetailDlg)
        m_roomDetailDlg->EnableJoin(true);
}

// The selected room

void RoomEntrance::JoinSelectedRoom()
{
    if (IsLadderChannel(Game()))
        return;
    if (OwnFlags(Game()).IsGalleryAccount())
        return WatchSelectedRoom();
    const LobbyRoomEntry* room = m_rooms.GetSelectedRoom();
    // A disabled list means that a request or dialog is under way, so a further double click does
    // not start a second join.
    if (!room || !m_rooms.IsEnabled())
        return;
    if (const char* refusal = FindJoinRefusal(Game(), *room, /*anyGuild=*/false))
        return Notify(refusal);

    // Locked before the request goes out; OnJoinFailed unlocks if it is refused.
    SetRoomListControlsEnabled(false);
    if (room->isPublic || OwnFlags(Game()).IsStaff())
        return RequestJoin(room->roomNumber);
    Game().lobby.currentRoom = *room;
    AskForPassword();
}

void RoomEntrance::WatchSelectedRoom()
{
    const LobbyRoomEntry* room = m_rooms.GetSelectedRoom();
    if (!room)
        return;
    if (const char* refusal = FindWatchRefusal(Game(), *room))
        return Notify(refusal);

    SetRoomListControlsEnabled(false);
    Game().lobby.currentRoom = *room;
    if (room->isPublic || Game().user.info.flags.IsPrivileged())
        RequestWatch(room->roomNumber);
    else
        AskForPassword();
}

void RoomEntrance::AskForPassword()
{
    if (auto* dialog = CreateOnce(m_passwordDlg, "password"))
        dialog->Open({this, &RoomEntrance::OnPasswordClosed}, FrOpen::kKeys);
    // If the dialog could not be made, the reference is empty and the controls come back, as no
    // close handler would do it.
    SetRoomListControlsEnabled(!m_passwordDlg);
}

void RoomEntrance::OnPasswordClosed(FrResult result)
{
    // Cancelling unlocks the list. On Ok it stays locked while the password is on its way.
    SetRoomListControlsEnabled(result != FrResult::Ok);
    if (result == FrResult::Ok)
        m_passwordDlg->Submit(Game().lobby.currentRoom.roomNumber);
}

void RoomEntrance::OnJoinFailed(JoinFailure failure)
{
    // Finding no room is not reported to somebody who may make one; the lock then stays on while
    // OnNoRoomFound goes ahead. Other failures are shown, if they have a text, and unlock the
    // list.
    if (failure == JoinFailure::NoRoomFound && (IsLadderChannel(Game()) || MayMakeRooms(Game())))
        return OnNoRoomFound();
    if (const char* text = DescribeJoinFailure(failure))
        Notify(text);
    SetRoomListControlsEnabled(true);
}

// Its details

void RoomEntrance::RequestDetails()
{
    const LobbyRoomEntry* room = m_rooms.GetSelectedRoom();
    if (!room)
        return;
    if (!room->isPublic && !Game().user.info.flags.IsPrivileged())
        return Notify("비공개 방은 룸정보를 볼수 없습니다"_ko);
    // On the ladder, nobody gets to pick their opponent.
    if (IsLadderChannel(Game()) && room->isWaiting)
        return;

    // Nothing opens yet: the answer comes as LM_ROOM_DETAIL and leads to ShowDetails.
    CPacketWriter packet(ToGame::RequestRoomDetail);
    packet.WriteU16(room->roomNumber);
    SendPacket(packet);
}

void RoomEntrance::ShowDetails(bool roomIsGone)
{
    if (roomIsGone)
        return Notify("현재 존재하지 않는 방입니다."_ko);
    const LobbyRoomEntry* room = m_rooms.GetSelectedRoom();
    // The selection or the page may have changed while the answer was on its way, so both are
    // checked again.
    if (!room || !IsPageShown(Page::kRoomList))
        return;
    if (auto* dialog = CreateOnce(m_roomDetailDlg, "detailroominfo", Game())) {
        SetRoomListControlsEnabled(false);
        dialog->SetRoom(*room);
        dialog->Open({this, &RoomEntrance::OnRoomDetailClosed}, FrOpen::kEscapeCancels);
    }
}

void RoomEntrance::OnRoomDetailClosed(FrResult result)
{
    // On Ok the controls stay off, as they do during the other join paths.
    if (result != FrResult::Ok)
        SetRoomListControlsEnabled(true);
}

// Any room

void RoomEntrance::QuickJoin()
{
    if (!CheckVersion(Game(), Services().options) || !m_main.IsIdle())
        return;
    SetRoomListControlsEnabled(false);
    // Names no room. If none fits, the answer is a join failure with NoRoomFound, which leads to
    // OnNoRoomFound.
    RequestJoin(kAnyRoom);
}

void RoomEntrance::OnNoRoomFound()
{
    if (!IsLadderChannel(Game()))
        return MakeQuickRoom(ChooseQuickRoom(Game()), "오빠 달려"_ko);
    const char* question = GetLocalText("현재 적당한 매치 플레이어가 없습니다\n 방을 만들고 기다리시겠습니까?"_ko);
    // If the question cannot be opened, its handler will never run, so the lock taken in QuickJoin
    // has to be released here.
    if (!OpenMessage("notify_yesno", question, {this, &RoomEntrance::OnQuickMatchClosed}, FrOpen::kNone))
        SetRoomListControlsEnabled(true);
}

void RoomEntrance::OnQuickMatchClosed(FrResult result)
{
    if (result == FrResult::Ok)
        MakeQuickRoom(kQuickLadder, "멋진 대전 한판"_ko);
    else
        SetRoomListControlsEnabled(true);
}

// A new room

void RoomEntrance::OpenMakeRoom()
{
    if (!CheckVersion(Game(), Services().options))
        return;
    if (!MayMakeRooms(Game()))
        return Notify(DescribeJoinFailure(JoinFailure::LevelTooLow));
    if (auto* dialog = CreateOnce(m_makeRoomDlg, "makeroom", Game())) {
        SetRoomListControlsEnabled(false);
        dialog->Open({this, &RoomEntrance::OnMakeRoomClosed}, FrOpen::kKeys);
        dialog->MoveCursorToChild("ok");
    }
}

bool RoomEntrance::OnMakeRoomClosed(FrResult result)
{
    // The version is checked again when the form is confirmed. If that fails, the code falls
    // through and unlocks the list as for a cancel; otherwise Submit's result becomes the
    // handler's own.
    if (result == FrResult::Ok && CheckVersion(Game(), Services().options))
        return m_makeRoomDlg->Submit();
    SetRoomListControlsEnabled(true);
    return true;
}

// Somebody else's room

void RoomEntrance::ShowInvitation(uint8_t roomNumber, UserNumber inviterNumber)
{
    const LobbyRoomEntry* room = Game().lobby.FindRoom(roomNumber);
    const LobbyUserEntry* inviter = Game().lobby.FindUser(inviterNumber);
    // An invitation is dropped without a word if the player already sits in a room, if room or
    // inviter is not in the lobby's lists, or if the player does not accept it.
    if (Game().user.roomNumber != kNoRoom || !room || !inviter ||
        !AcceptsInvitationFrom(Game(), Services().options, *inviter))
        return;
    if (auto* dialog = CreateOnce(m_inviteDlg, "invite")) {
        dialog->SetInvitation(*inviter, *room);
        dialog->Open({this, &RoomEntrance::OnInviteClosed}, FrOpen::kEscapeCancels);
    }
}

void RoomEntrance::OnInviteClosed(FrResult result)
{
    if (result != FrResult::Ok)
        return;
    // Looked up again by number, because the room may have closed or filled up while the
    // invitation was open.
    const LobbyRoomEntry* room = Game().lobby.FindRoom(m_inviteDlg->GetRoomNumber());
    if (!room)
        return Notify("초대받은 방이 지금 존재하지 않습니다"_ko);
    if (const char* refusal = FindSeatRefusal(*room))
        return Notify(refusal);

    Game().lobby.currentRoom = *room;
    if (FrWnd* consent = m_inviteDlg->FindChild("b_consent"))
        consent->Enable(false);
    SetRoomListControlsEnabled(false);
    // The password from the room's entry goes along, so an invited player is not asked for it.
    RequestJoin(room->roomNumber, room->password);
}
