// The pages that rank users: over all courses (RANK), on one course (MAPRANK, with its course list) and by ladder
// points (LRANK). They differ in data only, so one piece serves each of them.
#pragma once

#include "ranking/pages/rank_list_page.h"
#include "ranking/rows/rank_rows.h"

struct UserPageKind {
    std::string_view page;
    std::string_view typeDialog; ///< the form that picks the category; none on the ladder's page
    RankListKind rows;
};

extern const UserPageKind kUserPages[3];

class UserRankPage : public RankListPage<RM_USERS_CLEARED, RM_USER_PAGE> {
public:
    UserRankPage(CRankingMain& main, const UserPageKind& kind);

private:
    void Fill() override;
    void ShowTitle(uint32_t category, uint32_t total) override;
    void Draw(FrListBox& list, const FrListItem* row);

    void OpenTypeDialog();
    void OpenNameSearch();
    void OpenRankSearch();
    void Page(RankPaging paging);

    const UserPageKind& m_kind;
    WindowRef<FrArea> m_recordTab2;
    RankRowLooks<UserRankEntry> m_looks;
};

/// The course list of MAPRANK: choosing a course asks for its ranking, and then locks the list for a second.
class CourseList : public RankingPiece {
public:
    explicit CourseList(CRankingMain& main);

    void Update(float dt) override;

private:
    void Fill(FrListBox& list);
    void Choose(FrListBox& list);

    WindowRef<FrListBox> m_courses;
    float m_relockSeconds = 0;
};
