#include "lobby/dialogs/logout_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "engine/core/text/local_text.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/shown_page.h"
#include "lobby/dialogs/connection_progress.h"
#include "ui/controls/button.h"

REGISTER_CLASS(FrLogoutDlg);

namespace {

void LogOut()
{
    HangUp(Link::Game);
    HangUp(Link::Login);
    TellLobby<LM_SHOW_PAGE>(Page::kLogin);
}

} // namespace

FrLogoutDlg::FrLogoutDlg()
{
    auto on = AddEvents(this);
    on.Bind("server", m_serverButton, [](FrButton& button) { button.Enable(!IsPageShown(Page::kServer)); });
    on.Click("server", [this] { Close(FrResult::Ok); });
    on.Bind("logout", m_logoutButton);
    on.Click("logout", LogOut);
    on.Bind("exit", m_exitButton);
    on.Click("exit", QuitGame);
}

void FrLogoutDlg::Update(float dt)
{
    FrForm::Update(dt);
    ExplainIfHovered(m_serverButton, "접속할 서버를 선택합니다."_ko);
    ExplainIfHovered(m_logoutButton, "로그아웃 합니다."_ko);
    ExplainIfHovered(m_exitButton, "젤보 프로그램을 끝내고 윈도우로 나갑니다."_ko);
}

void FrLogoutDlg::ExplainIfHovered(const FrButton* button, const char* explanation)
{
    if (button && button->GetState() == FrButtonState::Over)
        SetCaptionText(GetLocalText(explanation));
}
