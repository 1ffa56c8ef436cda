/*
 * Joins the panels of a waiting room and handles starting, getting ready and leaving. Clicks only
 * send requests; the shared Status() changes for good when the server's answer arrives as a
 * message. Each message goes to the panels first and then to the page, where CheckMaster and
 * ChangeReady work out who leads, then whether a start is possible, and last the state of the
 * controls. That order matters, because the buttons read the canStart that UpdateReadyState has
 * just stored.
 */
#include "lobby/pages/game_room_page.h"

#include "base/encoding.h"
#include "gamedata/game_info.h"
#include "gamedata/room_rules.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/room_requests.h"
#include "round/score/new_record_dialog.h"
#include "ui/controls/button.h"

namespace {

// On the wire 0 means ready, in both directions.
constexpr uint8_t kReadyValue = 0;
constexpr uint8_t kNotReadyValue = 1;

constexpr std::string_view kStartImage = "i26";
constexpr std::string_view kGetReadyImage = "i45";
constexpr std::string_view kCancelReadyImage = "i47";

/// A privileged user leads every room that they are in.
std::optional<UserNumber> FindMaster(const CGameInfo& game)
{
    // This comes before the list, so a privileged user counts as master even when another player
    // carries the mark.
    if (game.user.info.flags.IsPrivileged())
        return game.OwnUserId();
    for (const UserListEntry& player : game.lobby.roomPlayers) {
        if (player.IsMaster())
            return player.userNumber;
    }
    return std::nullopt;
}

} // namespace

// The results panel keeps a reference to m_players, so the two must live and die together, as
// members of this page do.
GameRoomPage::GameRoomPage(CLobbyMain& lobby)
    : LobbyPiece(lobby),
      m_hint(lobby),
      m_players(lobby),
      m_course(lobby, m_hint),
      m_equipment(lobby),
      m_results(lobby, m_players),
      m_userList(lobby),
      m_guildHeader(lobby, m_players),
      m_rankings(lobby)
{
    for (const std::string_view page : Page::kWaitingRooms) {
        auto on = lobby.AddEvents(this, page);
        on.ScreenCreated(&GameRoomPage::Reset);
        on.ScreenShown([this] {
            m_players.OnPageShown();
            TellLobby<LM_COURSE_CHANGED>(Game().lobby.currentRoom.course);
            // When the page is shown, not when it is built: a page built out of sight would cover it.
            ShowNewRecord();
        });
        on.Bind("start", m_startButton);
        on.Click("start", &GameRoomPage::PressStart);
        on.Bind("close", m_closeButton);
        on.Click("close", &GameRoomPage::Leave);
    }
}

void GameRoomPage::Reset()
{
    // A plain observer can do nothing but leave.
    const bool onlyWatches = Game().user.info.flags.bits == UserFlags::kObserver;
    // Only the master's id survives; every field not named here returns to its default, so a
    // pending ready request is forgotten too.
    Status() = {.masterId = Status().masterId, .isReady = onlyWatches, .locked = onlyWatches};
}

void GameRoomPage::ShowNewRecord()
{
    RoundAftermath& aftermath = Game().aftermath;
    if (aftermath.newRecord == RoundAftermath::kNoNewRecord)
        return;
    if (FrNewRecordDlg* note = CreateOnce(m_newRecord, "new_record", Game())) {
        note->Open([this](FrResult) { m_newRecord = nullptr; }, FrOpen::kNone);
        // Cleared only once the note exists, so a record whose note could not be created is
        // offered again the next time.
        aftermath.newRecord = RoundAftermath::kNoNewRecord;
    }
}

void GameRoomPage::OnMessage(const ActorMessage& message)
{
    for (LobbyPiece* panel : Panels())
        panel->OnMessage(message);

    switch (message.code) {
    case LM_READY_PROMPT: return PromptForReady();
    case LM_MASTER_CHECK: return CheckMaster();
    case LM_NEW_RECORD:
        // On any other page the record simply stays in the aftermath until a waiting page is
        // shown.
        if (IsPageShown(Page::kGameRoom))
            ShowNewRecord();
        return;
    case LM_SET_MASTER: Status().masterId = Unpack<LM_SET_MASTER>(message).master; return;
    case LM_READY_CHANGED: {
        const auto [user, value] = Unpack<LM_READY_CHANGED>(message);
        return ChangeReady(user, value == kReadyValue);
    }
    case LM_ROOM_LOCK: return Lock(Unpack<LM_ROOM_LOCK>(message).locked);
    case LM_COURSE_CHANGED:
        // Until the own user is in the room's list there is no role to go by, and the controls
        // stay as they are.
        if (const UserListEntry* own = Game().lobby.FindRoomPlayer(Game().OwnUserId()))
            UpdateRoomControls(own->IsMaster() || Game().user.info.flags.IsPrivileged());
        return;
    }
}

void GameRoomPage::Update(float dt)
{
    for (LobbyPiece* panel : Panels())
        panel->Update(dt);
    // The key takes the same path as a click on the start button, for the master and for others.
    if (IsWaitingPageShown() && WasControlActionPressed("REPLAY"))
        PressStart();
}

// Requests

void GameRoomPage::PressStart()
{
    if (Status().masterId == Game().OwnUserId())
        StartRound();
    else
        ToggleReady();
}

void GameRoomPage::StartRound()
{
    if (!CheckVersion(Game(), Services().options))
        return;
    if (AreRookieRulesInForce(Game())) {
        const CourseData* course = FindRoomCourse(Game());
        // Without the course's data its difficulty cannot be checked, so in a rookie channel no
        // start is requested.
        if (!course)
            return;
        if (IsTooHardForRookies(*course))
            return Notify("루키채널에서는 이 맵을 플레이 할 수 없습니다."_ko);
    }

    // Disabled before the request goes out, so that a second click cannot send another. Lock and
    // UpdateStartAndLeave set the button again.
    m_startButton.Enable(false);
    SendRequestAbout(ToGame::StartRound, Game().OwnUserId());
}

void GameRoomPage::ToggleReady()
{
    // One request at a time: readyPending holds back further presses until ChangeReady or
    // CheckMaster clears it.
    if (Status().locked || Status().readyPending)
        return;

    Status().readyPending = true;
    if (!Status().isReady)
        m_hint.Hide();
    CPacketWriter packet(ToGame::SetReady);
    // Asks for the opposite of the present state: a player who is not ready sends 0. isReady
    // itself waits for the server's answer.
    packet.WriteU8(Status().isReady ? kNotReadyValue : kReadyValue);
    SendPacket(packet);
}

void GameRoomPage::Leave()
{
    // The lock holds players in the room, but not observers.
    if (Status().locked && !Game().IsObserver())
        return;
    m_closeButton.Enable(false);
    SendLeaveRoom();
    BeginWait();
}

// What the server says

void GameRoomPage::PromptForReady()
{
    if (Game().lobby.currentRoom.players > 1)
        m_hint.RemindToGetReady();
    else
        m_hint.WriteAllAreReady();
    m_players.RefreshRoomPlayerList();
    TellLobby<LM_MASTER_CHECK>();
}

void GameRoomPage::CheckMaster()
{
    const std::optional<UserNumber> master = FindMaster(Game());
    const bool isMaster = master == Game().OwnUserId();
    // With no master in the list the last known one is kept.
    Status().masterId = master.value_or(Status().masterId);
    if (isMaster) {
        // The master has no ready state of their own, so one left from before they took over is
        // dropped, along with a request still under way.
        Status().isReady = false;
        Status().readyPending = false;
        m_hint.WriteAllAreReady();
    }
    // Has to run before the controls are updated, since the start button depends on canStart.
    UpdateReadyState(isMaster);
    UpdateRoomControls(isMaster);
    // In a guild battle not even the master may change the course.
    m_course.EnableCourseButton(isMaster && Game().lobby.currentRoom.mode != GameMode::GuildBattle);
}

void GameRoomPage::ChangeReady(UserNumber user, bool ready)
{
    if (user == Game().OwnUserId()) {
        Status().isReady = ready;
        Status().readyPending = false;
    }
    // The list entry must change before UpdateReadyState, as CanStartRound judges readiness by the
    // list.
    if (UserListEntry* player = Game().lobby.FindRoomPlayer(user))
        player->Set(UserListEntry::kReady, ready);

    const bool isMaster = FindMaster(Game()) == Game().OwnUserId();
    UpdateReadyState(isMaster);
    UpdateRoomControls(isMaster);
}

void GameRoomPage::Lock(bool locked)
{
    Status().locked = locked;
    m_startButton.Enable(!locked);
    m_closeButton.Enable(!locked);
    if (locked)
        m_hint.Hide();
    else
        m_hint.ShowBlinking();
}

// The state of the controls

void GameRoomPage::UpdateReadyState(bool isMaster)
{
    // Only the master's client works out canStart; for the others it keeps its last value.
    if (!isMaster)
        return;

    Status().canStart =
        CanStartRound(Game().lobby.currentRoom, Game().lobby.roomPlayers, Game().user.info.flags.IsPrivileged());
    // CanStartRound lets a lone player through in a tournament or with privilege, but the reminder
    // still waits for a second player. The start button below has the same condition.
    if (Status().canStart && Game().lobby.roomPlayers.size() > 1) {
        m_hint.RemindToStart();
        m_course.CloseCourseDialog();
    } else {
        m_hint.Hide();
    }
}

void GameRoomPage::UpdateRoomControls(bool isMaster)
{
    m_course.UpdateControls(isMaster);
    UpdateStartAndLeave(isMaster);
    m_equipment.UpdateControls(isMaster);
}

void GameRoomPage::UpdateStartAndLeave(bool isMaster)
{
    const RoomStatus& status = Status();
    // While the own ready request is unanswered, both buttons keep their look and state;
    // ChangeReady clears the flag before it comes here.
    if (!isMaster && status.readyPending)
        return;

    if (m_startButton)
        m_startButton->SetImages(isMaster ? kStartImage : status.isReady ? kCancelReadyImage : kGetReadyImage);
    // For anyone but the master this is the ready button, which stays usable.
    m_startButton.Enable(!isMaster || (status.canStart && Game().lobby.roomPlayers.size() > 1));
    // A player who is ready has to cancel that before leaving; the master and observers can leave
    // at once.
    m_closeButton.Enable(isMaster || Game().IsObserver() || !status.isReady);
}
