#include "lobby/pages/login_page.h"

#include "app/app_state.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/wallpaper.h"
#include "lobby/dialogs/login_dialog.h"

namespace {

/// The session ends. The rows that point into the lobby's lists are emptied before its entries are freed.
void ForgetLastLogin(CGameInfo& game)
{
    // What came with the program's start logs in only until it has led to a game server.
    if (!game.lobby.currentServer.name.Empty()) {
        GetAppState().launch.autoLogin = false;
        GetAppState().launch.handOff = false;
    }
    const Session ended = game.EndSession();
    TellLobby<LM_ROOM_LIST_CLEAR>();
    TellLobby<LM_USER_LIST_CLEAR>();
}

} // namespace

LoginPage::LoginPage(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    auto on = lobby.AddEvents(this, Page::kLogin);
    on.ScreenCreated([this] {
        ForgetLastLogin(Game());
        kIslandWallpaper.Show();
    });
    on.ScreenShown(&LoginPage::OpenLoginDialog);
}

void LoginPage::OnMessage(const ActorMessage& message)
{
    if (message.code == LM_LOGIN_STATE && m_loginDlg)
        m_loginDlg->SetState(Unpack<LM_LOGIN_STATE>(message).state);
    else if (message.code == LM_LOGIN_CLOSE)
        m_loginDlg.Close(FrResult::Ok);
}

void LoginPage::OpenLoginDialog()
{
    if (FrLoginDlg* dialog = CreateOnce(m_loginDlg, "login", Game(), *Services().options))
        dialog->Open({this, &LoginPage::OnLoginClosed}, FrOpen::kEnterConfirms | FrOpen::kDefaultOk);
}

bool LoginPage::OnLoginClosed(FrResult result)
{
    if (result == FrResult::Ok) {
        m_loginDlg->OnLogin();
        m_loginDlg->SetDefaultResult(FrResult::None);
        return false;
    }
    if (result == FrResult::Cancel)
        QuitGame();
    return true;
}
