/*
 * Opens the two guild dialogs in a test UI and reads back what their controls show. The notice
 * dialog gets a list parsed beforehand from a generated feed, while the index board reads its feed
 * from a file that has to be written before it opens. The fixture holds the UI and the layout, and
 * after opening a dialog or closing one the tests let the UI settle before they look at controls
 * again.
 */
#include "lobby/dialogs/guild_boards.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "community/guild_news.h"
#include "platform/files.h"
#include "support/ui/ui_rig.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"

#include <gtest/gtest.h>

namespace {

// The tests reach controls by form and item name, such as guild_notice.index, so these names have
// to agree with the paths used below.
constexpr std::string_view kLayout = R"(
    <element type="LAYOUT" name="PAGE"><base/></element>
    <element type="FORM" name="guild_notice" size="400 300">
        <item type="EDIT" name="index" rect="10 10 100 26"/>
        <item type="EDIT" name="article" rect="10 40 390 240"/>
        <item type="BUTTON" name="prev" rect="10 250 50 270"/>
        <item type="BUTTON" name="next" rect="60 250 100 270"/>
        <item type="BUTTON" name="close" rect="110 250 150 270"/>
    </element>
    <element type="FORM" name="guild" size="400 300">
        <item type="LISTBOX" name="board" rect="10 10 390 150"><param name="itemsize" var="380 16"/></item>
        <item type="EDIT" name="view" rect="10 160 390 290"/>
    </element>)";

// Works for up to 9 notices, since the day is a fixed 0 followed by n; a tenth would give
// 2026-12-010. The text is plain ASCII, so its bytes are already valid in the declared encoding.
std::string Feed(size_t notices)
{
    std::string feed = R"(<?xml version="1.0" encoding="euc-kr"?><rss><ver>3</ver>)";
    for (size_t n = 1; n <= notices; ++n)
        feed += "<notice><title>Title " + std::to_string(n) +
                "</title><url>u</url><content>a;b;c</content><RegDate>"
                "2026-12-0" +
                std::to_string(n) + "</RegDate><Cate>1</Cate><Userid>alex</Userid></notice>";
    return feed + "</rss>";
}

CGuildNoticeList Notices(size_t count)
{
    CGuildNoticeList list;
    const std::string feed = Feed(count);
    list.Parse(Bytes(feed.begin(), feed.end()), "feed", 0);
    return list;
}

struct GuildBoards : testing::Test {
    // The dialog is handed the address of the list, so the list must live as long as the dialog
    // uses it. It is set before Open so that the first notice is there when the form appears.
    FrGuildNoticeDlg& OpenNotices(const CGuildNoticeList& list)
    {
        auto* dialog = CreateDialog<FrGuildNoticeDlg>(&ui.Manager(), nullptr, "guild_notice");
        dialog->SetNoticeList(&list, 0);
        dialog->Open(nullptr, FrOpen::kEscapeCancels);
        ui.Settle();
        return *dialog;
    }
    // Lines are numbered from 1, unlike articles and list rows, which start at 0.
    std::string Line(std::string_view path, int line = 1) { return ui.Find<FrEdit>(path).GetLineText(line); }
    bool Enabled(std::string_view path) { return ui.Find("guild_notice." + std::string(path)).IsEnabled(); }

    UiRig ui{kLayout};
};

} // namespace

TEST_F(GuildBoards, NoticesArePagedOneAtATime)
{
    const CGuildNoticeList list = Notices(3);
    ASSERT_EQ(list.GetCount(), 3);
    FrGuildNoticeDlg& dialog = OpenNotices(list);
    EXPECT_EQ(Line("guild_notice.index"), "1 / 3");
    EXPECT_FALSE(Enabled("prev"));
    EXPECT_TRUE(Enabled("next"));
    // Called directly, past the disabled button: the dialog itself has to stop at the first
    // notice, and likewise at the last one further down.
    dialog.ShowPrevArticle();
    EXPECT_EQ(dialog.GetCurrentArticle(), 0u) << "nothing before the first";

    dialog.ShowNextArticle();
    dialog.ShowNextArticle();
    EXPECT_EQ(Line("guild_notice.index"), "3 / 3");
    EXPECT_TRUE(Enabled("prev"));
    EXPECT_FALSE(Enabled("next"));
    dialog.ShowNextArticle();
    EXPECT_EQ(dialog.GetCurrentArticle(), 2u);

    const FrEdit& article = ui.Find<FrEdit>("guild_notice.article");
    std::vector<std::string> lines;
    for (int line = 1; line <= article.GetLineCount(); ++line)
        lines.push_back(article.GetLineText(line));
    // Title, writer with date, and three lines of content make five; fewer would put the accesses
    // below out of range.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_NE(lines[0].find("Title 3"), std::string::npos);
    EXPECT_NE(lines[1].find("alex / 2026-12-03"), std::string::npos);
    // The semicolons in the content become line breaks. GetLineText returns the formatting marks
    // along with the text, hence the prefix before the a.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), (std::vector<std::string>{"\\cN\\ca", "b", "c"}))
        << "a;b;c on three lines";
}

TEST_F(GuildBoards, WithoutNoticesTheDialogSaysSoAndHidesItsButtons)
{
    const CGuildNoticeList list;
    OpenNotices(list);
    EXPECT_NE(Line("guild_notice.article").find(std::string("길드 공지사항을 얻어오지 못했습니다."_ko)),
              std::string::npos);
    // Find throws for these buttons, so the exception itself is the proof that they cannot be
    // reached; Enabled would throw in the same way.
    EXPECT_THROW(ui.Find("guild_notice.prev"), std::runtime_error);
    EXPECT_THROW(ui.Find("guild_notice.next"), std::runtime_error);
}

TEST_F(GuildBoards, TheIndexBoardIsOpenedByItsClassAndReadsTheKeptFeed)
{
    // The percent sign has to come through unchanged, which it would not if the title were used as
    // a format string. The second item has no description and must show an empty view.
    const std::string feed = R"(<rss><channel><item><title>100% off</title><description>First</description></item>)"
                             R"(<item><title>Second</title></item></channel></rss>)";
    ASSERT_TRUE(WriteWholeFile(FrGuildDlg::kIndexFile, AsBytes(feed)));

    std::unique_ptr<IObject> object = CObjectFactory::Instance().Create("FrGuildDlg");
    // For a moment two pointers hold the same object. If the cast fails, made is null and object
    // still frees it; only after the check does object let go, leaving made as the sole owner.
    std::unique_ptr<FrGuildDlg> made(dynamic_cast<FrGuildDlg*>(object.get()));
    ASSERT_TRUE(made) << "registered by its class name";
    object.release();
    // Taken before made is moved into Create, since made is null afterwards.
    FrGuildDlg* dialog = made.get();
    ASSERT_TRUE(FrForm::Create(std::move(made), ui.Manager(), nullptr, "guild"));
    dialog->Open(nullptr, FrOpen::kEscapeCancels);
    ui.Settle();

    ASSERT_EQ(dialog->GetItems().size(), 2u);
    EXPECT_EQ(dialog->GetItems()[0].title, "100% off");
    EXPECT_EQ(Line("guild.view"), "First") << "the first row is chosen";
    FrListBox& board = ui.Find<FrListBox>("guild.board");
    ui.ClickAt(board.GetItemRect(*board.GetItem(1)).Centre());
    EXPECT_EQ(Line("guild.view"), "") << "no description";
}

TEST_F(GuildBoards, AFeedThatIsNoFeedLeavesTheBoardEmpty)
{
    // The first text breaks off with its elements still open. The second is well-formed and even
    // has an item, but its root is feed and not rss.
    for (const std::string feed : {"<rss><channel><item>", "<feed><channel><item><title>x</title></item></channel>"
                                                           "</feed>"}) {
        ASSERT_TRUE(WriteWholeFile(FrGuildDlg::kIndexFile, AsBytes(feed)));
        auto* dialog = CreateDialog<FrGuildDlg>(&ui.Manager(), nullptr, "guild");
        dialog->Open(nullptr, FrOpen::kEscapeCancels);
        ui.Settle();
        EXPECT_TRUE(dialog->GetItems().empty()) << feed;
        EXPECT_EQ(ui.Find<FrListBox>("guild.board").GetItemCount(), 0);
        // Each pass opens a new dialog under the same name, so the old one is closed and settled
        // first; otherwise guild.board could lead to the previous board.
        dialog->Close(FrResult::None, false);
        ui.Settle();
    }
}
