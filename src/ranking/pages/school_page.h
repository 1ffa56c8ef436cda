// The page that ranks schools (SRANK): by category and kind of school, around a school that the player looks for or a
// rank, and the registration of the player's own school.
#pragma once

#include "gamedata/records/rank_records.h"
#include "ranking/pages/rank_list_page.h"
#include "ranking/rows/rank_rows.h"

class FrSchoolDlg;

class SchoolRankPage : public RankListPage<RM_SCHOOLS_CLEARED, RM_SCHOOL_PAGE> {
public:
    explicit SchoolRankPage(CRankingMain& main);

private:
    void Fill() override;
    void ShowTitle(uint32_t category, uint32_t total) override;
    void Draw(FrListBox& list, const FrListItem* row);

    void OpenTypeDialog();
    void OpenRankSearch();
    void OpenSchoolSearch();
    void OpenRegistration();
    void Page(RankPaging paging);

    RankRowLooks<SchoolRankEntry> m_looks;
    /// The school dialog opens once at a time.
    WindowRef<FrSchoolDlg> m_schoolDialog;
};
