#include "lobby/pages/login_page.h"

#include "app/app_state.h"
#include "base/text.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/wallpaper.h"
#include "lobby/dialogs/login_dialog.h"

#include <utility>

namespace {

/// What the lobby knew of the session goes, but for the kind of server last chosen, at whose tab the next list of
/// servers opens. The rows that point into the lists are emptied before the entries are freed.
void ForgetLobbyState()
{
    const LobbyState ended = std::exchange(GetLobbyState(), {});
    GetLobbyState().currentServer.flags = ended.currentServer.flags;
    TellLobby<LM_ROOM_LIST_CLEAR>();
    TellLobby<LM_USER_LIST_CLEAR>();
}

void ForgetLastLogin()
{
    // What came with the program's start logs in only until it has led to a game server.
    if (!GetLobbyState().currentServer.name.Empty()) {
        GetAppState().launch.autoLogin = false;
        GetAppState().launch.handOff = false;
    }
    ForgetLobbyState();

    CGameInfo& game = GetGameInfo();
    game.user = {};
    game.SetServerLoginText("");
    WipeText(game.account.passwordDigest);
}

} // namespace

LoginPage::LoginPage(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    auto on = lobby.AddEvents(this, Page::kLogin);
    on.ScreenCreated([] {
        ForgetLastLogin();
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
    if (FrLoginDlg* dialog = CreateOnce(m_loginDlg, "login"))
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
