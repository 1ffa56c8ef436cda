/*
 * Runs the three pages that rank users and the course list beside one of them. UserRankPage takes
 * its differences from a UserPageKind entry; its dialogs and page buttons change one part of the
 * shared query and call RequestUserRanking. Replies are stored in GetRankLists().users, and the
 * base class then has Fill and ShowTitle show them. CourseList sends the same request with another
 * course, then disables itself until its Update has counted down the lock.
 */
#include "ranking/pages/user_pages.h"

#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "ranking/dialogs/id_search_dialog.h"
#include "ranking/dialogs/rank_type_dialog.h"
#include "ranking/pages/page_names.h"
#include "ranking/pages/rank_dialogs.h"
#include "ranking/rank_lists.h"
#include "ranking/ranking_messages.h"
#include "ui/controls/area.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_rows.h"
#include "ui/controls/skin_frame.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr uint8_t kAround = static_cast<uint8_t>(RankPaging::Around);
constexpr uint8_t kAfter = static_cast<uint8_t>(RankPaging::After);

/// The title line and pictures of a page of users, by category.
struct UserTitle {
    UserCategory category;
    const char* caption;
    bool withGames;            ///< the caption also gives the games that a ranked player needs
    std::string_view allImage; ///< over all courses
    std::string_view courseImage;
    std::string_view recordTab;
    std::string_view recordTab2;
};

// withGames has to agree with the caption: true where it holds two %d, false where it holds one.
// Otherwise the formatting gets the wrong number of arguments.
const UserTitle kUserTitles[] = {
    {UserCategory::Experience, "경험치 순위: 총 %d 명"_ko, false, "rank_all_ex", "rank_all_ex", "tab03", "tab02"},
    {UserCategory::AverageStrokes, "평균타수 순위: 총 %d 명 - %d번 이상 뛴 분들의 랭킹을 높게 측정합니다"_ko, true,
     "rank_all_shot", "rank_course_shot", "tab03", "tab02_00"},
    {UserCategory::FairwayRate, "페어웨이 적중률 순위: 총 %d 명 - %d번 이상 뛴 분들의 랭킹을 높게 측정합니다"_ko, true,
     "rank_all_fairway", "rank_course_fairway", "tab03_01", "tab02_01"},
    {UserCategory::PuttingRate, "퍼팅 성공률 순위: 총 %d 명 - %d번 이상 뛴 분들의 랭킹을 높게 측정합니다"_ko, true,
     "rank_all_putt", "rank_course_putt", "tab03_03", "tab02_03"},
    {UserCategory::BestScore, "최소 타수 순위: 총 %d 명"_ko, false, "rank_course_score", "rank_course_score", "tab13",
     "tab02_00"},
    {UserCategory::LadderPoints, "래더포인트 순위: 총 %d 명 - 래더포인트/승률/다승순으로 동점자 순위가 정해집니다."_ko,
     false, "rank_ladder", "rank_ladder", "ladder_tab03", "ladder_tab02"},
};

/// The games that a player needs to be ranked high by an average.
constexpr uint32_t kGamesOverAll = 1500, kGamesOnCourse = 100;
/// The ladder's header stands further left.
constexpr float kLadderTabX = 431;

// Accepts null, so a layout may lack any of the title pictures.
void SetPicture(FrArea* area, std::string_view image)
{
    if (area)
        area->SetImage(image);
}

} // namespace

const UserPageKind kUserPages[3] = {
    {RankPage::kAll, "rank_type", RankListKind::Users},
    {RankPage::kCourse, "map_rank_type", RankListKind::Users},
    {RankPage::kLadder, {}, RankListKind::Ladder},
};

// m_kind keeps a reference, so the entry must outlive the page; those in kUserPages last as long
// as the program.
UserRankPage::UserRankPage(CRankingMain& main, const UserPageKind& kind) : RankListPage(main, kind.page), m_kind(kind)
{
    auto on = main.AddEvents(this, kind.page);
    on.Bind("record_tab2", m_recordTab2);
    on.Bind("user", m_list, [this] { Fill(); });
    on.Draw("user", &UserRankPage::Draw);
    // The ladder's entry names no form, so that page gets no handler for picking a category.
    if (!kind.typeDialog.empty())
        on.Click("rank_type", &UserRankPage::OpenTypeDialog);
    on.Click("id_search", &UserRankPage::OpenNameSearch);
    on.Click("rank_search", &UserRankPage::OpenRankSearch);
    on.Click("prev_page", [this] { Page(RankPaging::Before); });
    on.Click("next_page", [this] { Page(RankPaging::After); });
}

void UserRankPage::Fill()
{
    // Cached looks belong to the rows being replaced, so they go before the list is filled.
    m_looks.Forget();
    const std::string& searched = m_main.Query().searchName;
    // The highlight needs an exact match with the searched name. The reference to it is used only
    // during this call.
    FillRankList(m_list, GetRankLists().users, [&](const UserRankEntry& entry) { return entry.nickname == searched; });
}

void UserRankPage::ShowTitle(uint32_t category, uint32_t total)
{
    const UserTitle* title = nullptr;
    for (const UserTitle& candidate : kUserTitles)
        if (static_cast<uint32_t>(candidate.category) == category)
            title = &candidate;
    // An unknown category keeps the title that is already there.
    if (!title)
        return;

    const bool perCourse = m_kind.page == RankPage::kCourse;
    if (FrFrame* frame = m_frame) {
        // With 5000 ranked users, an average's caption gets 5000 and 100 on MAPRANK but 5000 and
        // 1500 on the other pages; captions without games get 5000 alone.
        frame->SetCaption(title->withGames
                              ? FormatLocal(title->caption, total, perCourse ? kGamesOnCourse : kGamesOverAll)
                              : FormatLocal(title->caption, total));
    }
    // Course index 0 stands for all courses; CourseList numbers its courses from 1.
    SetPicture(m_title, m_main.Query().courseIndex != 0 ? title->courseImage : title->allImage);
    SetPicture(m_recordTab, title->recordTab);
    SetPicture(m_recordTab2, title->recordTab2);
    // Only x is replaced; the header keeps its height, width and vertical place.
    if (title->category == UserCategory::LadderPoints && m_recordTab) {
        Rect place = m_recordTab->GetRect();
        place.x = kLadderTabX;
        m_recordTab->SetRectRelative(place);
    }
}

void UserRankPage::Draw(FrListBox& list, const FrListItem* row)
{
    const RankingQuery& query = m_main.Query();
    // Without a row, the list's band is drawn, in the style that this page's kind sets.
    if (!row)
        return DrawRankBand(list, m_kind.rows, query.userCategory);
    const UserRankEntry* entry = EntryOf<UserRankEntry>(row);
    if (!entry)
        return;
    const RankRowContext context{query.userCategory, m_main.GetPage() == RankPage::kLadder,
                                 GetRankLists().firstPlaceWins};
    // Both functions build a look from the same entry type, so the ladder differs only in which
    // one is passed to the cache.
    const auto make = m_kind.rows == RankListKind::Ladder ? LookOfLadderRow : LookOfUserRow;
    if (const RankRowLook* look = m_looks.Find(list.GetManager(), GetRankLists().users, *entry, context, make))
        DrawRankRow(list, *row, *look);
}

void UserRankPage::OpenTypeDialog()
{
    FrRankTypeDlg* dialog = OpenRankDialog<FrRankTypeDlg>(m_main, m_kind.typeDialog, [this](FrRankTypeDlg& chosen) {
        DisableOk(chosen);
        const RankingQuery& query = m_main.Query();
        // Only the category changes: the course and the searched name carry over, so the new
        // ranking opens around the same user.
        m_main.RequestUserRanking(query.courseIndex, static_cast<uint32_t>(chosen.GetCategory()), query.searchName,
                                  kAround);
        return true;
    });
    if (dialog)
        dialog->SelectCategory(static_cast<int>(m_main.Query().userCategory));
}

void UserRankPage::OpenNameSearch()
{
    OpenSearchDialog(m_main, "find_id", "검색할 아이디를 정확히 넣으세요"_ko, [this](FrIdSearchDlg& dialog) {
        const std::string name = dialog.GetText();
        DisableOk(dialog);
        const RankingQuery& query = m_main.Query();
        // The name replaces the searched one while course and category stay. The dialog closes
        // whatever the text was.
        m_main.RequestUserRanking(query.courseIndex, query.userCategory, name, kAround);
        return true;
    });
}

void UserRankPage::OpenRankSearch()
{
    OpenSearchDialog(m_main, "find_rank", "검색할 순위를 넣으세요"_ko, [this](FrIdSearchDlg& dialog) {
        const std::string digits = dialog.GetText();
        if (!CheckRankText(m_main, digits))
            return false;
        // OK stays enabled for a rejected text, so that the player can correct it and confirm
        // again.
        DisableOk(dialog);
        const RankingQuery& query = m_main.Query();
        // The request takes a name and has no argument for a rank, so RankSearchName puts the
        // digits into the form of a name.
        m_main.RequestUserRanking(query.courseIndex, query.userCategory, RankSearchName(digits), kAfter);
        return true;
    });
}

void UserRankPage::Page(RankPaging paging)
{
    const UserRankList& users = GetRankLists().users;
    // An empty list has no edge row to page from, and front() or back() on it would be undefined.
    if (users.empty())
        return;
    // The searched user stays highlighted.
    RankingQuery& query = m_main.Query();
    // The edge row's nickname goes out as the name to search, so the real one is parked here and
    // restored after the request. Fill would otherwise highlight the edge row.
    query.previousSearchName = query.searchName;
    const UserRankEntry& edge = paging == RankPaging::Before ? users.front() : users.back();
    m_main.RequestUserRanking(query.courseIndex, query.userCategory, edge.nickname, static_cast<uint8_t>(paging));
    query.searchName = query.previousSearchName;
}

// The courses

CourseList::CourseList(CRankingMain& main) : RankingPiece(main)
{
    auto on = main.AddEvents(this, RankPage::kCourse);
    on.Bind("map", m_courses, &CourseList::Fill);
    on.Draw("map", [](FrListBox& list, const FrListItem& row) {
        // A row carries the address of its course in the game's tables, as Fill added it.
        const CourseData* course = EntryOf<CourseData>(&row);
        if (!course)
            return;
        FrRenderer& renderer = list.GetRenderer();
        // Drawn before the icon, so that the marker lies beneath it.
        if (row.selected)
            renderer.DrawImageAt(list.GetManager().GetImage("RANKING", "map_select"), row.Position() + Vec2{4, -1});
        constexpr uint32_t kLockedTint = 0xD0FFFFFF;
        // The icons take the other tint while the list is disabled, which shows the player the
        // lock that Choose sets.
        renderer.DrawImageAt(list.GetManager().GetImage("ITEMS", course->icon.View()), row.Position() + Vec2{9, 4},
                             list.IsEnabled() ? kWhite : kLockedTint);
    });
    on.Press("map", &CourseList::Choose);
}

void CourseList::Fill(FrListBox& list)
{
    list.ShowScrollBar(true);
    const CGameDataTables& tables = GetGameDataTables();
    // Limits the rows to the course count even if the table holds more. With a count of 3, left is
    // 3, 2 and 1 for the rows added, and the fourth finds 0 and stops.
    size_t left = tables.GetCourseCount();
    for (const CourseData& course : tables.Table<CourseData>()) {
        if (left-- == 0)
            break;
        // The order matters: Choose derives the course index from a row's position.
        list.AddItem(&course);
    }
    list.Select(list.GetItem(0));
}

void CourseList::Choose(FrListBox& list)
{
    const FrListItem* selected = list.GetCurrentItem();
    // If the current row isn't selected, this press only selects the row under the cursor and
    // requests nothing.
    if (!selected || !selected->selected) {
        if (FrListItem* current = list.GetHoveredItem())
            list.Select(current);
        return;
    }
    // Positions start at 0 but courses at 1, as 0 means all courses: the fifth row has position 4
    // and gives index 5.
    const auto index = static_cast<uint32_t>(list.IndexOf(selected) + 1);
    const RankingQuery& query = m_main.Query();
    // Pressing the course already shown neither sends a request nor locks the list.
    if (index == query.courseIndex)
        return;
    m_main.RequestUserRanking(index, query.userCategory, query.searchName, kAround);
    // The timer restarts together with the lock; a value left from before would let Update unlock
    // the list at once.
    m_relockSeconds = 0;
    list.Enable(false);
}

void CourseList::Update(float dt)
{
    constexpr float kLockSeconds = 1.0f;
    // This runs on even while the list is enabled, and only Choose resets it. With steps of 0.25,
    // four reach 1.0, which isn't yet over the limit, and the fifth unlocks.
    m_relockSeconds += dt;
    if (m_relockSeconds > kLockSeconds && m_courses && !m_courses->IsEnabled())
        m_courses->Enable(true);
}
