#include "ranking/pages/page_tabs.h"

#include "ranking/pages/page_names.h"
#include "ui/controls/button.h"

namespace {

/// A tab's plain button, which only the page's own shows; its "_s" twin stays for every page.
struct Tab {
    std::string_view button;
    std::string_view page;
};

constexpr Tab kTabs[] = {
    {"rank", RankPage::kAll},
    {"srank", RankPage::kSchools},
    {"maprank", RankPage::kCourse},
};

constexpr std::string_view kTabbedPages[] = {RankPage::kAll, RankPage::kCourse, RankPage::kSchools};
constexpr std::string_view kAllPages[] = {RankPage::kAll, RankPage::kCourse, RankPage::kSchools, RankPage::kLadder};

} // namespace

PageTabs::PageTabs(CRankingMain& main) : RankingPiece(main)
{
    for (const std::string_view page : kTabbedPages) {
        auto on = main.AddEvents(this, page);
        for (const Tab& tab : kTabs) {
            if (tab.page == page) {
                // A second click on the page's own tab does nothing.
                continue;
            }
            on.Created(tab.button, [](FrButton& button) { button.Show(false); });
            const auto show = [this, target = tab.page] { m_main.ShowPage(target); };
            on.Click(tab.button, show);
            on.Click(std::string(tab.button) + "_s", show);
        }
    }
    for (const std::string_view page : kAllPages)
        main.AddEvents(this, page).Click("close", [this] { m_main.Close(); });
}
