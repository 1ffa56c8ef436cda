// The ranking pages: what each asks for, how the pages of the server fill them, the searches, paging and the school
// registration.
#include "base/encoding.h"
#include "base/format.h"
#include "devkit/formats/pak_writer.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/files/stream.h"
#include "gamedata/lobby/lobby_state.h"
#include "gamedata/school_names.h"
#include "platform/keys.h"
#include "ranking/dialogs/id_search_dialog.h"
#include "ranking/dialogs/rank_type_dialog.h"
#include "ranking/rank_lists.h"
#include "ranking/ranking_messages.h"
#include "ranking/rows/rank_rows.h"
#include "support/ranking/ranking_rig.h"
#include "ui/controls/button.h"
#include "ui/controls/control_metrics.h"
#include "ui/controls/list_box.h"
#include "ui/controls/skin_frame.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the ranking pages through a rig: a test opens a page, plays the server by handing in
// packets, presses buttons, and checks the requests, rows, captions and notices that result.
// Taking a request or a notice removes it, so a check for nothing covers the time since the last
// take. After rig.Open the page's opening request is already gone, while ShowPage leaves it to be
// taken. Find throws when a control is not there, which some tests use as a check in itself. The
// row looks are also tested directly, without a page.
constexpr uint8_t kAverage = 1, kBestScore = 4, kLadder = 7;

class RankingPages : public testing::Test {
protected:
    // The default path is the user list; the school page keeps its rows in "school_list" and the
    // courses are in "map", so tests of those must name the path.
    FrListBox& List(std::string_view path = "user") { return rig.Find<FrListBox>(path); }
    std::string Caption() { return rig.Find<FrFrame>("frame").GetText(); }

    /// The texts of the selected rows' entries.
    std::vector<std::string> SelectedNicknames()
    {
        std::vector<std::string> names;
        for (const FrListItem* row : List().GetItems())
            if (row->selected)
                names.push_back(row->data.AsPointer<const UserRankEntry>()->nickname);
        return names;
    }

    /// A button takes a press only a second after its last one.
    void Press(std::string_view button)
    {
        rig.Wait(1.2f);
        rig.Click(button);
    }

    // Both search buttons open a form found under the same name, "search". Settling first gives
    // the form time to appear, since Find throws if it is not there yet.
    FrIdSearchDlg& OpenSearch(std::string_view button)
    {
        Press(button);
        rig.Settle();
        return rig.Find<FrIdSearchDlg>("search");
    }

    RankingRig rig{RigVideo::Real}; ///< A test reads the rows' pixels.
};

TEST_F(RankingPages, EachPageAsksForItsFirstRankingAroundTheOwnUser)
{
    const struct {
        std::string_view page;
        uint8_t course, category;
    } users[] = {{"RANK", 0, kAverage}, {"MAPRANK", 1, kAverage}, {"LRANK", 0, kLadder}};
    for (const auto& c : users) {
        // ShowPage is used instead of rig.Open because the opening request itself is what is
        // checked.
        rig.Main().ShowPage(c.page);
        const RankUserRequestPacket request = rig.TakeUserRequest();
        EXPECT_EQ(request.courseIndex, c.course) << c.page;
        EXPECT_EQ(request.category, c.category) << c.page;
        EXPECT_EQ(request.name, RankingRig::kOwnNickname);
        EXPECT_TRUE(request.isOwnName);
        EXPECT_EQ(request.paging, RankPaging::Around);
    }

    rig.Main().ShowPage("SRANK");
    const RankSchoolRequestPacket request = rig.TakeSchoolRequest();
    EXPECT_EQ(request.schoolKind, 0);
    EXPECT_EQ(request.category, 1);
    EXPECT_EQ(request.key, RankingRig::kOwnSchool);
    EXPECT_TRUE(request.isOwnSchool);

    // An unknown page name sends no request. The requests before it have all been taken, so what
    // is left could come from this call alone.
    rig.Main().ShowPage("NOWHERE");
    EXPECT_TRUE(rig.TakeSent().empty());
}

TEST_F(RankingPages, APageOfUsersFillsTheListAndTheTitle)
{
    rig.Open("RANK");
    RankUserPagePacket page = UsersPage(kAverage, 1, 22);
    // The highlight is found by comparing nicknames, so renaming the fifth row makes it the own
    // row wherever it stands on the page.
    page.rows[4].nickname = RankingRig::kOwnNickname;
    ASSERT_TRUE(rig.ReceiveUsers(page));
    rig.Settle();
    EXPECT_EQ(List().GetItemCount(), 22);
    EXPECT_EQ(SelectedNicknames(), std::vector<std::string>{std::string(RankingRig::kOwnNickname)});
    EXPECT_NE(Caption().find("1500"), std::string::npos) << Caption();
    rig.KeepPicture("rank");

    rig.Open("MAPRANK");
    // The same packet gives another caption here, because the wording depends on the page as well
    // as on the category.
    rig.ReceiveUsers(page);
    EXPECT_NE(Caption().find("100 rounds"), std::string::npos) << Caption();

    // A page without rows still empties the list and names the total.
    RankUserPagePacket empty = UsersPage(kBestScore, 1, 0);
    empty.total = 0;
    rig.ReceiveUsers(empty);
    EXPECT_EQ(List().GetItemCount(), 0);
    // The page had asked for the average, yet the caption says best score: it follows the category
    // in the answer, not the one requested.
    EXPECT_EQ(Caption(), "Best score: 0 players");
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(rig.MissingContent().empty()) << rig.MissingContent().front();
}

TEST_F(RankingPages, TheRowsDrawTheHighlightAndTheBandOfTheRankedColumn)
{
    rig.Open("RANK");
    RankUserPagePacket page = UsersPage(kAverage, 1, 22);
    page.rows[2].nickname = RankingRig::kOwnNickname;
    rig.ReceiveUsers(page);
    rig.Settle();
    const FrListBox& list = List();
    const Rect third = list.GetItemRect(*list.GetItem(2));
    // The tenth row is not the own row, so no highlight covers the band that is sampled in it.
    const Rect tenth = list.GetItemRect(*list.GetItem(9));

    // Pixels come back with red in bits 16 to 23, green in bits 8 to 15 and blue in the lowest
    // byte, which the shifts below rely on.
    const auto pixel = [&](float x, float y) { return rig.Pixel(static_cast<int>(x), static_cast<int>(y)); };
    const uint32_t highlighted = pixel(third.x + 250, third.y + 2);
    EXPECT_GT((highlighted >> 16) & 0xFF, 0xC0u) << std::hex << highlighted;
    EXPECT_GT((highlighted >> 8) & 0xFF, 0xC0u) << std::hex << highlighted;
    EXPECT_LT(highlighted & 0xFF, 0xA0u) << "yellow, not white: " << std::hex << highlighted;
    // The band lies behind the value column in every category but experience.
    const uint32_t band = pixel(460, tenth.y + 2);
    EXPECT_GT(band & 0xFF, (band >> 8) & 0xFF) << "blue over green: " << std::hex << band;
    // Same row and same height, but left of the band, so the difference in colour can only come
    // from the column.
    const uint32_t plain = pixel(300, tenth.y + 2);
    EXPECT_NE(plain, band);
}

TEST_F(RankingPages, AMissingRecordShowsTheLongNoticeOnceThenOnlyForOthers)
{
    rig.Open("RANK");
    rig.ReceiveUsers(UsersPage(kAverage, 1, 22));
    // The last argument is the status. With status 1 the rows on screen stay, unlike a page of
    // status 0 without rows, which empties the list.
    RankUserPagePacket missing = UsersPage(kAverage, 1, 0, 1);
    missing.name = RankingRig::kOwnNickname;
    rig.ReceiveUsers(missing);
    EXPECT_NE(rig.TakeNotice().find("every Tuesday morning"), std::string::npos);
    EXPECT_EQ(List().GetItemCount(), 22) << "no rows: the page stays";

    rig.ReceiveUsers(missing);
    // The own name has had its long notice, so the second answer passes in silence; a name that is
    // not the own one gets a short notice each time.
    EXPECT_EQ(rig.TakeNotice(), "");

    // A search for another name without a record goes back to the name before it.
    rig.Main().RequestUserRanking(0, kAverage, "Nobody", 1);
    rig.TakeSent();
    missing.name = "Nobody";
    rig.ReceiveUsers(missing);
    EXPECT_EQ(rig.TakeNotice(), "Nobody has no ranking.");
    // Were the failed name kept, later requests would go on asking for a user without a ranking.
    EXPECT_EQ(rig.Main().Query().searchName, RankingRig::kOwnNickname);

    // Status 2: the notice, and the top of the ranking all the same.
    RankUserPagePacket top = UsersPage(kAverage, 1, 5, 2);
    top.name = "Nobody";
    rig.ReceiveUsers(top);
    EXPECT_EQ(rig.TakeNotice(), "Nobody has no ranking.");
    EXPECT_EQ(List().GetItemCount(), 5);
}

TEST_F(RankingPages, PagingAsksFromTheEdgeRowsAndKeepsTheHighlight)
{
    rig.Open("RANK");
    // Without rows there is no edge row whose name could be sent, so the button must do nothing.
    Press("next_page");
    EXPECT_TRUE(rig.TakeSent().empty()) << "nothing to page from";

    // Ranks 23 to 44 fill the page, so the edge rows are Player23 and Player44.
    rig.ReceiveUsers(UsersPage(kAverage, 23, 22));
    Press("next_page");
    RankUserRequestPacket request = rig.TakeUserRequest();
    EXPECT_EQ(request.name, "Player44");
    EXPECT_EQ(request.paging, RankPaging::After);
    EXPECT_FALSE(request.isOwnName);
    // No answer came to the first request, so the same 22 rows are still shown and this page turn
    // starts from their first row.
    Press("prev_page");
    request = rig.TakeUserRequest();
    EXPECT_EQ(request.name, "Player23");
    EXPECT_EQ(request.paging, RankPaging::Before);
    // The edge row's name goes into the request alone. The query keeps the own nickname, by which
    // the highlight is found again on the next page.
    EXPECT_EQ(rig.Main().Query().searchName, RankingRig::kOwnNickname);

    rig.Open("SRANK");
    rig.ReceiveSchools(SchoolsPage(1, 7));
    Press("next_page");
    const RankSchoolRequestPacket schools = rig.TakeSchoolRequest();
    // Schools page by the id of the last row, while the query holds on to the own school just as
    // it does for users.
    EXPECT_EQ(schools.key, 400002u);
    EXPECT_EQ(schools.paging, RankPaging::After);
    EXPECT_EQ(rig.Main().Query().schoolKey, RankingRig::kOwnSchool);
}

TEST_F(RankingPages, TheSearchesTakeANicknameOrDigitsOnly)
{
    rig.Open("RANK");
    OpenSearch("id_search");
    rig.Type("Golfer050");
    rig.Tap(Key::kEnter);
    EXPECT_EQ(rig.TakeUserRequest().name, "Golfer050");

    OpenSearch("rank_search");
    rig.Type("12a");
    // The text is checked as a whole: the leading 12 does not count, nothing is sent and the form
    // stays open for a correction.
    Press("search.ok");
    EXPECT_EQ(rig.TakeNotice(), "Please type a number.");
    EXPECT_TRUE(rig.TakeSent().empty());
    rig.Find<FrIdSearchDlg>("search"); // still open
    rig.Tap(Key::kEscape);
    rig.Settle();
    EXPECT_TRUE(rig.TakeSent().empty()) << "Escape sends nothing";

    OpenSearch("rank_search");
    Press("search.ok");
    RankUserRequestPacket request = rig.TakeUserRequest();
    // No digits are accepted too. The request then carries the search prefix with nothing behind
    // it, and asks for the rows after that point.
    EXPECT_EQ(request.name, RankSearchName(""));
    EXPECT_EQ(request.paging, RankPaging::After);

    rig.Open("SRANK");
    OpenSearch("rank_search");
    rig.Type("7");
    rig.Tap(Key::kEnter);
    // The marker bits tell a rank apart from a school id in the same field, so 7 goes out as a
    // rank and not as school 7.
    EXPECT_EQ(rig.TakeSchoolRequest().key, kSchoolRankKey | 7);
    OpenSearch("rank_search");
    rig.Tap(Key::kEnter);
    // An empty field counts as rank 0, which leaves the marker alone.
    EXPECT_EQ(rig.TakeSchoolRequest().key, kSchoolRankKey);
}

TEST_F(RankingPages, TheTypeFormShowsTheCurrentCategoryAndSendsTheChosenOne)
{
    rig.Open("RANK");
    Press("rank_type");
    rig.Settle();
    auto& dialog = rig.Find<FrRankTypeDlg>("rank_type");
    EXPECT_EQ(dialog.GetCategory(), kAverage);
    // The buttons count from 1 and the categories from 0, so button2 stands for category 1. Its
    // plain form is the one shown for the current choice; the others show their "_s" twin.
    EXPECT_TRUE(dialog.FindChild("button2")->IsVisible());
    EXPECT_FALSE(dialog.FindChild("button1")->IsVisible());
    rig.KeepPicture("rank_type");
    Press("rank_type.ok");
    EXPECT_EQ(rig.TakeUserRequest().category, kAverage) << "the same category asks again";

    rig.Open("SRANK");
    Press("rank_type");
    rig.Settle();
    // The two choices are independent: button4 gives category 4 - 1 = 3, and the letters a, b, c
    // give the school kinds 0, 1, 2.
    Press("srank_type.button4_s");
    Press("srank_type.buttonc_s");
    rig.KeepPicture("srank_type");
    Press("srank_type.ok");
    const RankSchoolRequestPacket request = rig.TakeSchoolRequest();
    EXPECT_EQ(request.category, 3);
    EXPECT_EQ(request.schoolKind, 2);
    // Changing the type does not change whom the ranking is centred on.
    EXPECT_EQ(request.key, RankingRig::kOwnSchool);
}

TEST_F(RankingPages, ChoosingACourseAsksForItOnceAndLocksTheListForASecond)
{
    rig.Open("MAPRANK");
    FrListBox& courses = rig.Find<FrListBox>("map");
    // Item 1 is dereferenced below, so a shorter list has to stop the test here.
    ASSERT_GE(courses.GetItemCount(), 2);
    EXPECT_EQ(courses.GetItemCount(), static_cast<int>(GetGameDataTables().GetCourseCount()));
    // Row 0 is course 1, the one the page opens with, so choosing it asks for nothing.
    rig.ClickAt(courses.GetItemRect(*courses.GetItem(0)).Centre());
    EXPECT_TRUE(rig.TakeSent().empty()) << "the course shown";

    rig.ClickAt(courses.GetItemRect(*courses.GetItem(1)).Centre());
    // Course numbers are one above the row, so row 1 asks for course 2.
    EXPECT_EQ(rig.TakeUserRequest().courseIndex, 2);
    EXPECT_FALSE(courses.IsEnabled());
    // Row 0 is no longer the course shown, so it is the lock that keeps this click from sending a
    // request.
    rig.ClickAt(courses.GetItemRect(*courses.GetItem(0)).Centre());
    EXPECT_TRUE(rig.TakeSent().empty()) << "locked";
    rig.Wait(1.1f);
    EXPECT_TRUE(courses.IsEnabled());
}

TEST_F(RankingPages, ARegisteredSchoolEndsTheWaitAndShowsTheSchoolsAroundIt)
{
    rig.Open("SRANK");
    rig.ReceiveSchools(SchoolsPage(1, 7));
    Press("setup");
    rig.Settle();
    rig.Type("Sunny Bay");
    Press("search_school.search");
    rig.KeepPicture("search_school");
    Press("search_school.ok");
    const Sent sent = rig.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    // The id goes out lowest byte first: 0xA2 + 0x86 * 256 + 0x01 * 65536 = 162 + 34304 + 65536 =
    // 100002.
    EXPECT_EQ(sent[0], (SentPacket{ToGame::ChangeSchool, {0xA2, 0x86, 0x01, 0x00}})) << "100002";

    // The wait form comes up three seconds after the wait begins, so a shorter pause would leave
    // nothing to find. Its cancel button is still off at this point.
    rig.Wait(3.2f);
    EXPECT_FALSE(rig.Find<FrForm>("wait").FindChild("cancel")->IsEnabled());
    rig.KeepPicture("wait");

    CPacketWriter answer(FromGame::SchoolResult);
    // The result byte 0 stands for success, and the id of the new school follows it.
    answer.WriteU8(0);
    answer.WriteU32(100002);
    // This answer belongs to the game server, so the link must be named; Receive otherwise plays
    // the ranking server.
    ASSERT_TRUE(rig.Receive(answer, Link::Game));
    rig.Settle();
    EXPECT_EQ(rig.Game().user.info.schoolId, 100002u);
    EXPECT_EQ(rig.TakeNotice(), "Your school has been changed.");
    EXPECT_THROW(rig.Find<FrForm>("wait"), std::runtime_error) << "the answer ends the wait";
    EXPECT_EQ(rig.LineOf("school"), "Sunny Bay Primary");
    // The new id is already stored when the ranking is asked for, so the schools shown are those
    // around the new school and not the old one.
    EXPECT_EQ(rig.TakeSchoolRequest().key, 100002u);

    // The own school again sends nothing.
    Press("setup");
    rig.Settle();
    rig.Type("Sunny Bay");
    Press("search_school.search");
    // The search finds 100002 again, which is now the own school, so there is nothing to change on
    // the server.
    Press("search_school.ok");
    EXPECT_TRUE(rig.TakeSent().empty());
}

TEST_F(RankingPages, TheWaitLetsThePlayerGiveUpAfterFifteenSeconds)
{
    rig.Open("SRANK");
    rig.Main().OnMessage(MakeMessage<RM_WAIT_BEGIN>());
    rig.Wait(2.5f);
    EXPECT_THROW(rig.Find<FrForm>("wait"), std::runtime_error) << "not before three seconds";
    // 2.5 + 13 = 15.5 seconds have passed, just beyond the fifteen after which the cancel button
    // comes on.
    rig.Wait(13);
    EXPECT_TRUE(rig.Find<FrForm>("wait").FindChild("cancel")->IsEnabled());
    Press("wait.cancel");
    EXPECT_TRUE(rig.IsLeaving());
}

TEST_F(RankingPages, TheServerEndingTheSessionLeavesForTheLobby)
{
    rig.Open("LRANK");
    // The packet has no body; its id alone ends the session, and the result says that it was
    // handled.
    EXPECT_TRUE(rig.Receive(CPacketWriter(FromRanking::Close)));
    EXPECT_TRUE(rig.IsLeaving());
}

TEST_F(RankingPages, BadPagesAndPagesOfTheGameServerChangeNothingOnEveryPageAndDialog)
{
    // Builds a ladder page of three rows and lets the caller spoil it before it is written, so
    // each bad packet differs from a good one in a single respect.
    const auto userPage = [](auto change) {
        RankUserPagePacket page = UsersPage(kLadder, 1, 3);
        change(page);
        CPacketWriter packet(FromRanking::UserPage);
        page.Write(packet);
        return packet;
    };
    std::vector<CPacketWriter> bad = {
        userPage([](RankUserPagePacket& page) { page.rows[1].nickname = std::string(40, 'n'); }),
        CPacketWriter(FromRanking::UserPage),
        CPacketWriter(FromRanking::SchoolPage),
    };
    {
        // 255 rows announced, three there.
        const CPacketWriter whole = userPage([](RankUserPagePacket&) {});
        CPacketWriter wild(FromRanking::UserPage);
        Bytes bytes = whole.Data();
        // With an empty name the count sits at 3 + 2 + 4 = 9. A longer name in the page would move
        // it, and this line would then change some other byte.
        bytes[9] = 255;
        wild.WriteBytes(bytes);
        bad.push_back(std::move(wild));
        CPacketWriter cut(FromRanking::UserPage);
        // Ladder rows end with three four-byte numbers, so five bytes less remove the draws and
        // the last byte of the losses.
        cut.WriteBytes(ByteSpan(whole.Data()).first(whole.Size() - 5));
        bad.push_back(std::move(cut));
        CPacketWriter school(FromGame::SchoolResult);
        bad.push_back(std::move(school));
    }

    // Each page is tried once plain, which is the empty entry, and once with each listed button's
    // form open on top of it.
    const struct {
        std::string_view page;
        std::string_view list;
        std::vector<std::string_view> dialogs;
    } pages[] = {
        {"RANK", "user", {"", "rank_type", "id_search", "rank_search"}},
        {"MAPRANK", "user", {"", "rank_type", "id_search"}},
        {"SRANK", "school_list", {"", "rank_type", "id_search", "setup", "rank_search"}},
        {"LRANK", "user", {"", "id_search", "rank_search"}},
    };
    for (const auto& c : pages) {
        for (const std::string_view button : c.dialogs) {
            // Opening the page anew for each form keeps one round from leaving a form, a notice or
            // a row count to the next.
            rig.Open(c.page);
            if (c.list == "user")
                rig.ReceiveUsers(UsersPage(kAverage, 1, 22));
            else
                rig.ReceiveSchools(SchoolsPage(0, 7));
            rig.Settle();
            // The count is taken before the bad packets arrive and compared afterwards, so a list
            // emptied or half filled by one of them shows up.
            const int rows = List(c.list).GetItemCount();
            if (!button.empty()) {
                Press(button);
                rig.Settle();
            }
            for (const CPacketWriter& packet : bad)
                rig.Receive(packet);
            // The game server's packets of the ranking's ids are not the ranking server's.
            EXPECT_FALSE(rig.Receive(CPacketWriter(FromRanking::Close), Link::Game));
            CPacketWriter foreign(FromRanking::UserPage);
            UsersPage(kAverage, 1, 2).Write(foreign);
            // This page is well formed and has two rows. If the link were ignored it would be
            // accepted and the count would drop to 2, so it tests the link and not the parsing.
            EXPECT_FALSE(rig.Receive(foreign, Link::Game));
            // Nor are the ranking server's packets of the game server's ids for the game server's handlers.
            EXPECT_TRUE(rig.Receive(CPacketWriter(FromGame::OwnStats)));
            // The ranking link takes the packet, but the same id means nothing there: no notice
            // may appear and the rows must stay.
            EXPECT_TRUE(rig.Receive(CPacketWriter(FromGame::SchoolResult)));
            rig.Settle();
            EXPECT_EQ(List(c.list).GetItemCount(), rows) << c.page << " " << button;
            EXPECT_FALSE(rig.IsLeaving());
            EXPECT_EQ(rig.TakeNotice(), "") << c.page << " " << button;
            if (!button.empty())
                rig.KeepPicture(FormatText("%s-%s", c.page, button));
        }
    }
}

TEST_F(RankingPages, WildValuesInRowsDrawWithoutHarm)
{
    // Takes the page by value and hands back the changed copy. It writes to rows 0 to 2, so the
    // page needs at least three.
    const auto wild = [](RankUserPagePacket page) {
        // A level far beyond the level table, which matters in category 0, where the experience is
        // summed from that table.
        page.rows[0].level = UINT16_MAX;
        page.rows[0].value.bits = 0x7FC00000; // not a number
        page.rows[1].count = UINT32_MAX;
        page.rows[1].rank = 0;
        page.rows[2].previousRank = UINT32_MAX;
        // Wins and losses are both at the limit, so their sum no longer fits in 32 bits and a win
        // rate must cope with that.
        page.rows[2].wins = UINT32_MAX;
        page.rows[2].losses = UINT32_MAX;
        return page;
    };
    // 200 is no known category, and the rows must be drawn for it as well.
    for (const uint8_t category : {0, 4, 5, 6, 7, 200}) {
        for (const std::string_view screen : {"RANK", "LRANK"}) {
            rig.Open(screen);
            rig.ReceiveUsers(wild(UsersPage(category, 1, 3)));
            // Receiving fills the list; it takes a frame to run the drawing code on these values.
            rig.Frame();
            EXPECT_EQ(List().GetItemCount(), 3);
        }
    }
    rig.Open("SRANK");
    RankSchoolPagePacket schools = SchoolsPage(2, 3);
    schools.rows[0].schoolId = 999'999;
    // These bits are -1 as a whole number and not a number as a float, so they are wild in either
    // reading.
    schools.rows[1].value.bits = 0xFFFFFFFF;
    rig.ReceiveSchools(schools);
    rig.Frame();
    EXPECT_EQ(GetRankLists().schools[0].name, "") << "not in school.txt";
    EXPECT_EQ(GetRankLists().schools[2].name, "Meadowbrook Middle School");
    rig.KeepPicture("srank");
}

} // namespace

TEST_F(RankingPages, AMissingOrDamagedSchoolFileGivesEmptyNames)
{
    const struct {
        std::string_view what;
        std::function<void()> spoil;
    } cases[] = {
        {"damaged",
         [] {
             // The lines break the format in turn: a heading without an id, control bytes, a
             // negative id, an id without a name, a line of 9000 characters, and a last id with
             // neither name nor line end.
             const std::string damaged =
                 "school list\r\n\x01\x02\x03\r\n-100001 Meadow\r\n300002\r\n" + std::string(9000, 'x') + "\r\n100001";
             VMountArchiveStream(std::make_unique<VMemoryStream>(MakePak({{"data/school.txt", ToBytes(damaged)}})),
                                 "a damaged school file");
         }},
        {"missing", [] { VUnmountAllArchives(); }},
    };
    for (const auto& c : cases) {
        c.spoil();
        // The school list is kept once it has been read, so it has to be forgotten after the file
        // is spoiled and before the page opens; otherwise the good names would still be used.
        ForgetSchoolList();
        // The flag lives in the shared lists and is used up when the notice is shown, so each case
        // sets it again to get the notice.
        GetRankLists().schoolRankNoticePending = true;
        rig.Open("SRANK");
        EXPECT_EQ(rig.LineOf("school"), "Not registered") << c.what;

        rig.ReceiveSchools(SchoolsPage(0, 3));
        rig.Frame();
        ASSERT_EQ(GetRankLists().schools.size(), 3u) << c.what;
        for (const SchoolRankEntry& row : GetRankLists().schools)
            EXPECT_EQ(row.name, "") << c.what << " " << row.schoolId;

        RankSchoolPagePacket none = SchoolsPage(0, 0, 1);
        none.schoolId = RankingRig::kOwnSchool;
        rig.ReceiveSchools(none);
        rig.Settle();
        EXPECT_EQ(rig.TakeNotice(), "Your school has no ranking. Please register your school.") << c.what;
        EXPECT_EQ(GetRankLists().schools.size(), 3u) << "no rows with that status";
    }
}

TEST_F(RankingPages, TheTabsShowOnlyTheOwnPlainButtonAndLeadToTheOtherPages)
{
    const struct {
        std::string_view page, own;
    } pages[] = {{"RANK", "rank"}, {"MAPRANK", "maprank"}, {"SRANK", "srank"}};
    for (const auto& c : pages) {
        rig.Open(c.page);
        for (const std::string_view tab : {"rank", "maprank", "srank"}) {
            const FrButton& twin = rig.Find<FrButton>(std::string(tab) + "_s");
            // Each tab is a pair, the plain button and its "_s" twin. Going through the parent
            // gives a pointer that can be tested for null, where Find would throw.
            const auto* plain = twin.GetParent()->FindChild<FrButton>(tab);
            ASSERT_NE(plain, nullptr) << c.page << " " << tab;
            EXPECT_EQ(plain->IsVisible(), tab == c.own) << c.page << " " << tab;
        }
        Press(c.own);
        rig.Settle();
        // The opening request was taken when the page opened, so an empty result means that the
        // tab sent nothing of its own.
        EXPECT_TRUE(rig.TakeSent().empty()) << "the page's own tab: " << c.page;
        EXPECT_EQ(rig.Main().GetPage(), c.page);
    }

    rig.Open("RANK");
    // For another page's tab the twin is the button to press, and it opens that page together with
    // its first request.
    Press("srank_s");
    rig.Settle();
    EXPECT_EQ(rig.Main().GetPage(), "SRANK");
    EXPECT_EQ(rig.TakeSchoolRequest().key, RankingRig::kOwnSchool);
    Press("maprank_s");
    rig.Settle();
    EXPECT_EQ(rig.Main().GetPage(), "MAPRANK");
    EXPECT_EQ(rig.TakeUserRequest().courseIndex, 1);
    Press("close");
    EXPECT_TRUE(rig.IsLeaving());
}

TEST_F(RankingPages, EachKindOfRowWritesTheChangeOfRankInItsOwnPlaceAndColour)
{
    constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
    const FrManager& manager = rig.Manager();
    const VDib* down = manager.GetImage("RANKING", "dn");
    const VDib* up = manager.GetImage("RANKING", "up");
    // A null picture in the table below means that none is expected, so a missing image would
    // quietly switch off the picture checks if the test went on.
    ASSERT_TRUE(down && up);
    const auto user = [](uint32_t rank, uint32_t previous) {
        UserRankEntry entry;
        entry.rank = rank;
        entry.previousRank = previous;
        entry.nickname = "Bo";
        return entry;
    };
    const auto school = [](uint32_t rank, uint32_t previous) {
        SchoolRankEntry entry;
        entry.rank = rank;
        entry.previousRank = previous;
        return entry;
    };
    const auto userRow = [&](uint32_t rank, uint32_t previous) {
        return LookOfUserRow(manager, user(rank, previous), {});
    };
    const auto ladderRow = [&](uint32_t rank, uint32_t previous) {
        return LookOfLadderRow(manager, user(rank, previous), {.category = kLadder});
    };
    const auto schoolRow = [&](uint32_t rank, uint32_t previous) {
        return LookOfSchoolRow(manager, school(rank, previous), {});
    };
    // The number stands right of the arrow, so its place is worked out from the arrow's width: for
    // a fallen user 65 + width + 2, hence width + 67.
    const float downWidth = ImageSize(down).x, upWidth = ImageSize(up).x;
    // Users show a fall in red and a rise in blue, and ladder and school rows the reverse. An
    // unchanged rank is a red 0 without an arrow. The school's fall has its arrow at 62 and not at
    // 60, so the number follows without a gap.
    const struct {
        std::string_view what;
        RankRowLook look;
        const VDib* picture;
        Vec2 pictureAt;
        std::string_view text;
        Vec2 textAt;
        uint32_t colour;
    } cases[] = {
        {"user fallen", userRow(5, 3), down, {65, 2}, "2", {downWidth + 67, 0}, kRed},
        {"user risen", userRow(3, 5), up, {65, 2}, "2", {upWidth + 67, 0}, kBlue},
        {"user same", userRow(4, 4), nullptr, {}, "0", {75, 0}, kRed},
        {"ladder fallen", ladderRow(5, 3), down, {60, 2}, "2", {downWidth + 62, 0}, kBlue},
        {"ladder risen", ladderRow(3, 5), up, {60, 2}, "2", {upWidth + 62, 0}, kRed},
        {"ladder same", ladderRow(4, 4), nullptr, {}, "0", {70, 0}, kRed},
        {"school fallen", schoolRow(5, 3), down, {62, 2}, "2", {downWidth + 62, 0}, kBlue},
        {"school risen", schoolRow(3, 5), up, {60, 2}, "2", {upWidth + 62, 0}, kRed},
        {"school same", schoolRow(4, 4), nullptr, {}, "0", {70, 0}, kRed},
    };
    for (const auto& c : cases) {
        // The change comes first after the rank.
        ASSERT_GE(c.look.texts.size(), 2u) << c.what;
        const RankRowLook::Text& change = c.look.texts[1];
        EXPECT_EQ(change.text, c.text) << c.what;
        EXPECT_EQ(change.at, c.textAt) << c.what;
        EXPECT_EQ(change.colour, c.colour) << c.what;
        if (c.picture) {
            ASSERT_FALSE(c.look.pictures.empty()) << c.what;
            EXPECT_EQ(c.look.pictures[0].image, c.picture) << c.what;
            EXPECT_EQ(c.look.pictures[0].at, c.pictureAt) << c.what;
        }
    }

    // The first place's wins, in blue, and a new entry's picture.
    const RankRowLook first = LookOfSchoolRow(manager, school(1, 0), {.firstPlaceWins = 7});
    ASSERT_GE(first.texts.size(), 2u);
    EXPECT_EQ(first.texts[1].text, "+7W");
    EXPECT_EQ(first.texts[1].at, (Vec2{40, 0}));
    EXPECT_EQ(first.texts[1].colour, kBlue);
    EXPECT_EQ(first.pictures[0].image, manager.GetImage("ICONS", "new"));
    EXPECT_EQ(first.pictures[0].at, (Vec2{60, 4}));
}
