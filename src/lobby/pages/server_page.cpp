/*
 * Takes the player from a chosen server to a connection with it. A message with a delay sets a
 * time and opens the log-in box, a later frame makes the connection step, and further messages
 * show its state or close the box together with the server list. The list reaches the screen
 * embedded in the page or as a dialog over the main menu, and both ways share one window
 * reference. The ranking server is contacted at once, without a delay.
 */
#include "lobby/pages/server_page.h"

#include "app/app_state.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/dialogs/connection_boxes.h"
#include "lobby/dialogs/server_dialog.h"
#include "lobby/pages/top/menu_buttons.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"

namespace {

constexpr float kEmbeddedListTop = 10;
constexpr float kDialogTop = 50;

} // namespace

ServerPage::ServerPage(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    lobby.AddEvents(this, Page::kServer).ScreenShown(&ServerPage::OpenServerList);
}

void ServerPage::OpenServerList()
{
    if (FrServerDlg* list = CreateOnce(m_serverDlg, "server", Game())) {
        list->SetStyle(FrStyle::kPersistent, true);
        list->OpenAt({}, {list->GetPosition().x, kEmbeddedListTop}, FrOpen::kNone);
    }
    // Goes through the member, so the tab is also set when the window exists but CreateOnce
    // returned null.
    if (m_serverDlg)
        m_serverDlg->SelectTab(FrServerDlg::kGeneral);
}

void ServerPage::OpenServerDialog(const FrWnd* origin)
{
    FrServerDlg* dialog = CreateOnce(m_serverDlg, "server", Game());
    if (!dialog)
        return;
    OpenFromButton(*dialog, origin, {}, kDialogTop);
    SendPacket(CPacketWriter(ToGame::RequestServerList));
}

void ServerPage::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_SERVER_TAB:
        if (m_serverDlg)
            m_serverDlg->SelectTabByFlags(Game().lobby.currentServer.flags);
        return;
    case LM_GS_CONNECT: return ScheduleGameLogin(Unpack<LM_GS_CONNECT>(message).delayMs);
    case LM_GS_LOGIN_STATE:
        if (m_loginGsDlg)
            m_loginGsDlg->SetState(Unpack<LM_GS_LOGIN_STATE>(message).state);
        return;
    // The box closes with Ok, not Cancel, so OnGameLoginClosed does not lead back to the log-in
    // page.
    case LM_GS_LOGIN_CLOSE: m_loginGsDlg.Close(FrResult::Ok); return m_serverDlg.Close(FrResult::None);
    case LM_RS_LOGIN: return StartRankingLogin();
    case LM_RS_LOGIN_CLOSE: return m_loginRsDlg.Close(FrResult::Ok);
    default: return;
    }
}

void ServerPage::Update(float)
{
    // The signed difference survives a wrap of the stamp: a time of 0xFFFFFFF0 seen from stamp 5
    // gives 21, which is due. Zero does not count, so a delay of 0 waits for a later stamp.
    if (!m_gameConnectTime || static_cast<int32_t>(GetAppState().frameStamp - *m_gameConnectTime) <= 0)
        return;
    // Emptied before the call, so one scheduled time yields one step.
    m_gameConnectTime.reset();
    GetServerLinks().CallConnectionArg(Link::Game, LinkEvent::Step);
    if (m_loginGsDlg)
        m_loginGsDlg->SetState(GameLoginStatus::Connecting);
}

void ServerPage::OnPageChange(std::string_view)
{
    m_serverDlg.Close(/*animate=*/false);
    // The box goes with the page, and without it a connection would lead nowhere.
    m_gameConnectTime.reset();
}

void ServerPage::ScheduleGameLogin(uint32_t delayMs)
{
    // A repeated request replaces the time, even if it creates no new box.
    m_gameConnectTime = GetAppState().frameStamp + delayMs;
    if (FrLoginGsDlg* box = CreateOnce(m_loginGsDlg, "login_gs", Game()))
        box->Open({this, &ServerPage::OnGameLoginClosed}, FrOpen::kDefaultOk);
}

void ServerPage::OnGameLoginClosed(FrResult result)
{
    if (result == FrResult::Cancel)
        m_main.ShowPage(Page::kLogin);
}

void ServerPage::StartRankingLogin()
{
    FrLoginRsDlg* box = CreateOnce(m_loginRsDlg, "login_gs", Game());
    if (!box)
        return;
    GetServerLinks().CallAll(Link::Ranking);
    GetServerLinks().CallConnectionArg(Link::Ranking, LinkEvent::Step);
    box->Open({}, FrOpen::kDefaultOk);
}
