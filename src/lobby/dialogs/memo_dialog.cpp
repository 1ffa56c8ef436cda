/*
 * Takes a short memo from one edit and treats Enter in it like OK, so both pass the same check
 * against a second request.
 */
#include "lobby/dialogs/memo_dialog.h"

#include "base/object_factory.h"
#include "ui/controls/edit.h"

REGISTER_CLASS(FrMemoDlg);

FrMemoDlg::FrMemoDlg()
{
    auto on = AddEvents(this);
    on.Bind("memo", m_memo, [](FrEdit& edit) {
        edit.SetCharLimit(kMemoLimit);
        edit.SetFocus();
    });
    on.Enter("memo", [this](FrEdit& edit) {
        if (edit.IsEnabled())
            OnOK();
        return false;
    });
}

std::string FrMemoDlg::GetMemoText() const
{
    return m_memo ? m_memo->GetLineText(1) : std::string();
}

bool FrMemoDlg::OnOK()
{
    if (IsClosing())
        return false; // one memo, one request
    // Done before FrForm::OnOK, so that the opener reads the replaced text from GetMemoText.
    if (m_memo && m_memo->GetLineText(1).empty())
        m_memo->SetLineText(1, "Friend");
    return FrForm::OnOK();
}
