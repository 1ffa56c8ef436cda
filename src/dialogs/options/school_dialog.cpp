/*
 * Looks up schools by a typed part of the name and holds the choice as an id with its name. Search
 * fills the list and m_matchIds side by side, so that Choose can turn a list index into an id.
 * ConfirmChoice makes the pair consistent before the form closes.
 */
#include "dialogs/options/school_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "engine/core/text/local_text.h"
#include "gamedata/school_names.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"

REGISTER_CLASS(FrSchoolDlg);

FrSchoolDlg::FrSchoolDlg()
{
    auto on = AddEvents(this);
    on.Bind("like", m_like, [](FrEdit& edit) { edit.SetFocus(); });
    on.Enter("like", [this] {
        Search();
        return false;
    });
    on.Bind("school", m_schools);
    on.Press("school", [this](FrComboBox& list) { Choose(list.GetCurrentIndex()); });
    on.Click("search", &FrSchoolDlg::Search);
    on.Click("ok", &FrSchoolDlg::ConfirmChoice);
}

FrSchoolDlg::~FrSchoolDlg() = default;

void FrSchoolDlg::Search()
{
    FrEdit* like = m_like;
    FrComboBox* list = m_schools;
    const std::string part = like ? like->GetLineText(1) : std::string();
    // The length is counted in bytes, not characters. A part that is too short leaves the list and
    // the choice untouched.
    if (!list || part.size() < kShortestPart)
        return;

    list->Clear();
    list->ClearItems();
    m_matchIds.clear();
    const SchoolList& schools = GetSchoolList();
    // The typed text becomes the only item while m_matchIds stays empty, so Choose rejects a press
    // on it.
    if (!schools.IsLoaded()) {
        list->AddString(part);
        list->SetLineText(1, part);
        return;
    }

    const std::vector<const SchoolEntry*> found = schools.Search(part, kMostMatches);
    for (const SchoolEntry* school : found) {
        // An eleventh entry drops the choice that the first match had just set: the id returns to
        // 0 and the line asks for a longer part.
        if (m_matchIds.size() == kMostMatches) {
            m_selectedId = 0;
            m_selectedName.clear();
            list->Clear();
            list->SetLineText(1, GetLocalText("좀더 자세하게 넣어주세요"_ko));
            return;
        }
        m_matchIds.push_back(school->id);
        list->AddString(school->name);
        // The first match is chosen at once, so confirming without a press on the list takes it.
        if (m_matchIds.size() == 1) {
            m_selectedId = school->id;
            m_selectedName = school->name;
            list->SetLineText(1, school->name);
        }
    }
    if (found.empty())
        list->SetLineText(1, GetLocalText("목록에서 찾을 수 없습니다"_ko));
}

void FrSchoolDlg::Choose(int index)
{
    const FrComboBox* list = m_schools;
    if (!list || index < 0 || static_cast<size_t>(index) >= m_matchIds.size())
        return;
    m_selectedId = m_matchIds[index];
    m_selectedName = list->GetLineText(1);
}

void FrSchoolDlg::ConfirmChoice()
{
    // An id of 0 must not travel with a leftover name, so the name is emptied before OnOK.
    if (m_selectedId == 0) {
        m_selectedName.clear();
        if (FrComboBox* list = m_schools)
            list->Clear();
    }
    OnOK();
}
