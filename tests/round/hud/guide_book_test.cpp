// The guide book: it opens once, leafs through its chapters' pages and jumps to a chapter.
#include "round/data/guide_book_messages.h"
#include "round/hud/guide_book.h"
#include "support/ui/ui_rig.h"
#include "ui/controls/button.h"

#include <gtest/gtest.h>

namespace {

// The book finds its buttons by these names: prev and next turn pages, and tip1 to tip3 stand for
// the three chapters. Their shared picture comes from the art archive.
constexpr std::string_view kLayout = R"(
    <element type="RESOURCE" name="ART" filename="art.bres"/>
    <element type="FORM" name="guide_book" size="340 290">
        <item type="AREA" name="content" rect="42 40 298 232"/>
        <item type="BUTTON" name="prev" id="ART" pos="8 124"><param name="normal" var="button"/></item>
        <item type="BUTTON" name="next" id="ART" pos="304 124"><param name="normal" var="button"/></item>
        <item type="BUTTON" name="tip1" id="ART" pos="30 250"><param name="normal" var="button"/></item>
        <item type="BUTTON" name="tip2" id="ART" pos="60 250"><param name="normal" var="button"/></item>
        <item type="BUTTON" name="tip3" id="ART" pos="90 250"><param name="normal" var="button"/></item>
    </element>
    <element type="LAYOUT" name="PAGE"><base/></element>)";

/// Chapter 1 has two pages, chapter 2 three, chapter 3 one.
std::vector<NamedBytes> Pages()
{
    std::vector<NamedBytes> pages;
    // Pages are named by chapter and page, such as 2_3 for the third page of chapter 2. With no
    // picture named 4_1 the book has to end at chapter 3.
    for (const auto& [chapter, page] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 1}})
        pages.push_back(PackImage(std::to_string(chapter) + "_" + std::to_string(page), 101, 51, 0xFF336699));
    return {{"art.bres", MakeZip({PackImage("button", 20, 20, kWhite)})}, {"tipbook_ephemeral.bres", MakeZip(pages)}};
}

// The rig is declared before the book, so the page that holds the form outlives the book.
struct GuideBook : testing::Test {
    GuideBook() { ui.Show("PAGE"); }

    // Opens the book and lets the interface settle before handing out the form. The reference
    // serves while the book stays open.
    FrGuideBookDlg& Open()
    {
        book.OnMessage(MakeMessage<GBM_OPEN>());
        ui.Settle();
        return *book.Form();
    }
    bool Enabled(std::string_view button) { return ui.Find<FrButton>(button).IsEnabled(); }

    UiRig ui{kLayout, Pages()};
    CGuideBook book;
};

TEST_F(GuideBook, OpensOnceAndAnswersWhetherItIsOpen)
{
    FrGuideBookDlg& form = Open();
    book.OnMessage(MakeMessage<GBM_OPEN>());
    EXPECT_EQ(book.Form(), &form) << "no second form";
    // The question carries a pointer, and the book writes its answer into this byte.
    uint8_t open = 0;
    book.OnMessage(MakeMessage<GBM_IS_OPEN>(&open));
    EXPECT_EQ(open, 1);
    EXPECT_EQ(form.Chapter(), 1);
    EXPECT_EQ(form.Page(), 1);
    EXPECT_FALSE(Enabled("prev"));
    book.OnMessage(MakeMessage<GBM_CLOSE>());
    // Closing needs a settle before the state is asked again.
    ui.Settle();
    book.OnMessage(MakeMessage<GBM_IS_OPEN>(&open));
    EXPECT_EQ(open, 0);
}

TEST_F(GuideBook, PagesRunOnAcrossChaptersBothWays)
{
    FrGuideBookDlg& form = Open();
    // From page 1 of chapter 1 these five steps visit all the remaining pages.
    const std::vector<std::pair<int, int>> forward = {{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 1}};
    for (const auto& [chapter, page] : forward) {
        form.NextPage();
        EXPECT_EQ(std::pair(form.Chapter(), form.Page()), std::pair(chapter, page));
    }
    EXPECT_TRUE(ui.Find<FrButton>("tip3").IsSelected());
    // This step finds no page to go to. The next button is checked as disabled after it, not on
    // arrival at the last page.
    form.NextPage();
    EXPECT_EQ(std::pair(form.Chapter(), form.Page()), std::pair(3, 1)) << "no chapter 4: the page stays";
    EXPECT_FALSE(Enabled("next"));

    form.PreviousPage();
    EXPECT_EQ(std::pair(form.Chapter(), form.Page()), std::pair(2, 3)) << "the last page of chapter 2";
    EXPECT_TRUE(Enabled("next"));

    form.NextPage();
    // Repeats the step past the end to disable the next button again, so that the jump to chapter
    // 1 has something to enable.
    form.NextPage();
    ASSERT_FALSE(Enabled("next"));
    form.ShowChapter(1);
    EXPECT_EQ(std::pair(form.Chapter(), form.Page()), std::pair(1, 1));
    EXPECT_TRUE(Enabled("next")) << "a jump from the last page lets the reader go on";
    EXPECT_FALSE(Enabled("prev"));
    form.ShowChapter(2);
    EXPECT_TRUE(Enabled("prev"));
    form.PreviousPage();
    EXPECT_EQ(std::pair(form.Chapter(), form.Page()), std::pair(1, 2));
    form.PreviousPage();
    // The second step back starts at the first page already and must change nothing.
    form.PreviousPage();
    EXPECT_EQ(std::pair(form.Chapter(), form.Page()), std::pair(1, 1)) << "nothing before the first page";
    EXPECT_FALSE(Enabled("prev"));
}

} // namespace
