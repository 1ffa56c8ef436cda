/*
 * Limits the password to 7 and runs OK on Enter; the request itself waits for Submit, which tells
 * the lobby the password first and then asks to join.
 */
#include "lobby/dialogs/password_dialog.h"

#include "base/object_factory.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/room_admission.h"
#include "ui/controls/edit.h"

REGISTER_CLASS(FrPasswordDlg);

FrPasswordDlg::FrPasswordDlg()
{
    constexpr int kMaxLength = 7;

    auto on = AddEvents(this);
    on.Bind("password", m_password, [](FrEdit& edit) {
        edit.SetCharLimit(kMaxLength);
        edit.SetFocus();
    });
    on.Enter("password", [this](FrEdit& edit) {
        if (edit.IsEnabled())
            OnOK();
        return false;
    });
}

void FrPasswordDlg::Submit(uint8_t roomNumber)
{
    std::string password;
    if (m_password) {
        password = m_password->GetLineText();
        TellLobby<LM_SET_JOIN_PASSWORD>(password);
    }
    // Disabled before the request goes out, so that a second click cannot send another.
    if (FrWnd* ok = FindChild("ok"))
        ok->Enable(false);
    RequestJoin(roomNumber, password);
}
