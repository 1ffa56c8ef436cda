// The form "search_school": finds schools whose names hold a part typed by the player and lets them pick one. The
// opener reads the choice in its close callback; an id of 0 means that nothing was chosen.
#pragma once

#include "ui/form.h"
#include "ui/window_ref.h"

#include <string>
#include <vector>

class FrComboBox;
class FrEdit;

class FrSchoolDlg : public FrForm {
    DECLARE_CLASS(FrSchoolDlg, FrForm);

public:
    static constexpr size_t kMostMatches = 10;
    /// A shorter part (one Korean syllable) finds nothing.
    static constexpr size_t kShortestPart = 3;

    FrSchoolDlg();
    ~FrSchoolDlg() override;

    uint32_t GetSelectedId() const { return m_selectedId; }
    const std::string& GetSelectedName() const { return m_selectedName; }

    /// Fills the list with the schools whose names hold the typed part. An earlier choice stays if none does.
    void Search();

private:
    void Choose(int index);
    void ConfirmChoice();

    uint32_t m_selectedId = 0;
    std::string m_selectedName;
    WindowRef<FrEdit> m_like;
    WindowRef<FrComboBox> m_schools;
    std::vector<uint32_t> m_matchIds; ///< in the order of the list's items
};
