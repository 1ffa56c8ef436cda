// The rankings, from the room list and back.
#include "devkit/player/walk.h"

#include "base/format.h"
#include "base/object.h"
#include "gamedata/game_info.h"
#include "lobby/core/shown_page.h"
#include "platform/keys.h"
#include "ranking/rank_lists.h"
#include "ranking/ranking_main.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/ui.h"

namespace {

// Besides ending the waits for a list, this makes sure there is a row before the walk reads the
// first golfer's nickname with front().
bool ShowsUsers()
{
    return !GetRankLists().users.empty();
}

// The page alone is not enough: the ranking task must also be the current one and have started. No
// current task counts as not shown.
bool IsRankingShown(std::string_view page)
{
    const CTask* task = CurrentTask();
    return task && task->IsStarted() && IsCurrentTask(kRankingTask) && IsPageShown(page);
}

// Reads the heading from the text of the visible control "frame". Without a manager or a visible
// frame the answer is false, so a wait on it simply tries again.
bool TitleStartsWith(std::string_view start)
{
    const FrWnd* frame = GetUIManager() ? GetUIManager()->FindVisibleControl("frame") : nullptr;
    return frame && frame->GetText().starts_with(start);
}

// Rows count from 0 here, while the ranking's query counts courses from 1: row 1 is the course
// that the query later gives as courseIndex 2.
bool IsSecondCourse(const FrListItem& row)
{
    return row.viewIndex == 1;
}

} // namespace

void Walk::VisitTheRankings()
{
    const auto waitForPage = [this](std::string_view page) {
        m_player.WaitUntil(FormatText("the ranking page %s", page), [page] { return IsRankingShown(page); });
    };

    // For a notice that may or may not come: it gets a second to appear and is closed only if it
    // is there. Waiting for its button outright would hold up the walk whenever there is no
    // notice.
    const auto closeNotice = [this] {
        constexpr uint32_t kAnswerMs = 1'000;
        m_player.Wait(kAnswerMs);
        if (GetUIManager()->FindVisibleControl("notify.ok"))
            m_player.Click("notify.ok");
    };

    m_player.WaitForPage(Page::kRoomList);
    m_player.Click("ranking");
    waitForPage("RANK");
    m_player.WaitUntil("the first page of users", ShowsUsers);
    Photograph("ranking");

    // Another category, then a page forward and back.
    m_player.Click("rank_type");
    m_player.Click("rank_type.button1_s");
    Photograph("ranking-categories");
    m_player.Click("rank_type.ok");
    m_player.WaitUntil("the experience ranking", [] { return TitleStartsWith("Experience"); });
    // Kept as a string of its own, since the list changes with each page: a different first
    // nickname tells that the next page is in, the same one that the first page is back.
    const std::string firstName = GetRankLists().users.front().nickname;
    m_player.Click("next_page");
    m_player.WaitUntil("the next page", [&] { return GetRankLists().users.front().nickname != firstName; });
    // Taken from the second page's last row, before turning back, so that the search starts from
    // another page than the one the name was read on.
    const std::string searched = GetRankLists().users.back().nickname;
    m_player.Click("prev_page");
    m_player.WaitUntil("the first page again", [&] { return GetRankLists().users.front().nickname == firstName; });

    // A nickname, and a rank: letters are refused.
    m_player.Click("id_search");
    m_player.WaitFor("search.id");
    m_player.Type(searched);
    Photograph("ranking-search");
    m_player.Tap(Key::kEnter);
    // The golfer may stand in any row of the answer, so the whole list is looked through.
    m_player.WaitUntil("the searched golfer", [&] {
        for (const UserRankEntry& row : GetRankLists().users)
            if (row.nickname == searched)
                return true;
        return false;
    });
    m_player.Click("rank_search");
    m_player.WaitFor("search.id");
    m_player.Type("12a");
    m_player.Click("search.ok");
    m_player.WaitFor("notify.ok");
    Photograph("ranking-not-a-number");
    // The refusal leaves the search form open, so the notice is closed first and the form after
    // it.
    m_player.Click("notify.ok");
    m_player.Click("search.cancel");

    // One course.
    m_player.Click("maprank_s");
    waitForPage("MAPRANK");
    m_player.WaitUntil("the course's users", ShowsUsers);
    m_player.ClickRow("map", IsSecondCourse);
    // Waits on the query's course and not on the users, since the first course's rows already fill
    // that list.
    m_player.WaitUntil("the second course's ranking", [] {
        const CTask* task = CurrentTask();
        const auto* main = task ? ObjectCast<CRankingMain>(task->GetMain()) : nullptr;
        return main && main->Query().courseIndex == 2;
    });
    Photograph("ranking-course");
    // The searched golfer may have no record on this course.
    closeNotice();

    // The schools: the own one registered, and the wait for the server's answer ends.
    m_player.Click("srank_s");
    waitForPage("SRANK");
    m_player.WaitUntil("the schools", [] { return !GetRankLists().schools.empty(); });
    // Nobody has registered the school yet.
    Photograph("ranking-no-school");
    closeNotice();
    m_player.Click("setup");
    m_player.WaitFor("search_school.like");
    m_player.Type("Harbour");
    m_player.Click("search_school.search");
    m_player.Click("search_school.ok");
    // The school's number in the player's own data shows that the choice has taken effect; the
    // notice is closed after that.
    m_player.WaitUntil("the new school", [this] { return m_player.Game().user.info.schoolId == 300002; });
    m_player.WaitFor("notify.ok");
    m_player.Click("notify.ok");
    // A single row does not end this wait: the list must hold at least two schools before the
    // photograph.
    m_player.WaitUntil("the schools around it", [] { return GetRankLists().schools.size() > 1; });
    Photograph("ranking-schools");

    m_player.Click("close");
    m_player.WaitForPage(Page::kRoomList);
}
