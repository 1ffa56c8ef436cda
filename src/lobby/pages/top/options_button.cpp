/*
 * Opens the options dialog from the same button on five pages and passes it the answers that
 * arrive while it is open. The reference to the dialog is emptied when it closes, so an answer
 * that comes later finds nothing and is dropped.
 */
#include "lobby/pages/top/options_button.h"

#include "dialogs/options/option_dialog.h"
#include "lobby/pages/top/menu_buttons.h"
#include "lobby/pages/top_page.h"
#include "task/messages/lobby_messages.h"
#include "task/typed_messages.h"
#include "ui/controls/button.h"

namespace {

constexpr uint8_t kNicknameChanged = 0;

} // namespace

OptionsButton::OptionsButton(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    // Each page has its own button named "option", so the set-up and the click are registered page
    // by page.
    for (const std::string_view page :
         {Page::kTop, Page::kRoomList, Page::kGameRoom, Page::kLargeRoom, Page::kLargeRoomResults}) {
        auto on = m_main.AddEvents(this, page);
        on.Created("option", SetUpMenuButton);
        on.Click("option", &OptionsButton::Open);
    }
}

void OptionsButton::Open(FrButton& button)
{
    m_main.Top().CloseNoticePopup();
    if (FrOptionDlg* dialog = CreateOnce(m_dialog, "option", Game(), Services())) {
        dialog->SetInRound(false);
        // Without this reset, OnMessage could still take the closed dialog for an open one.
        OpenFromButton(*dialog, &button, [this] { m_dialog = nullptr; });
    }
}

void OptionsButton::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_NICK_CHANGED: return OnNicknameAnswered(Unpack<LM_NICK_CHANGED>(message).result);
    case LM_OPTION_REFRESH:
        if (FrOptionDlg* dialog = m_dialog)
            dialog->FillTitles();
        return;
    default: return;
    }
}

/// A changed nickname lets the dialog store what OK was pressed for; a refusal gives its buttons back.
void OptionsButton::OnNicknameAnswered(uint8_t result)
{
    FrOptionDlg* dialog = m_dialog;
    if (!dialog)
        return;
    // Any result other than 0 counts as a refusal, and the dialog stays open for another try.
    if (result == kNicknameChanged)
        dialog->Apply();
    else
        dialog->EnableConfirmButtons(true);
}
