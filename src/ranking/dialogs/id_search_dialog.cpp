/*
 * Ties the form's controls to members by name and lets both Enter and the ok button end in OnOK.
 */
#include "ranking/dialogs/id_search_dialog.h"

#include "base/object_factory.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"

#include <algorithm>

REGISTER_CLASS(FrIdSearchDlg);

FrIdSearchDlg::FrIdSearchDlg()
{
    auto on = AddEvents(this);
    on.Bind("title", m_title);
    on.Bind("id", m_id, [](FrEdit& edit) {
        edit.SetCharLimit(kLongestText);
        edit.SetFocus();
    });
    // Enter confirms only while the line accepts input.
    on.Enter("id", [this](FrEdit& edit) {
        if (edit.IsEnabled())
            OnOK();
        return false;
    });
    on.Click("ok", [this] { OnOK(); });
}

FrIdSearchDlg::~FrIdSearchDlg() = default;

bool FrIdSearchDlg::SetTitleImage(std::string_view image)
{
    FrArea* title = m_title;
    if (!title)
        return false;
    title->SetImage(image);
    return true;
}

std::string FrIdSearchDlg::GetText() const
{
    const FrEdit* id = m_id;
    return id ? id->GetLineText(1) : std::string();
}

// An empty text passes, as all_of holds for no characters, so a caller that needs a number checks
// for that too. "12" passes, "-1" does not.
bool IsRankText(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}
