// The lobby's dialogs on the stand-in server, as a player works them: the channel's users from the game room, a note
// and a memo to a friend, and the guild invitation of a guild battle's waiting room.
#include "base/encoding.h"
#include "base/format.h"
#include "base/text.h"
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "devkit/server/world/world.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "gamedata/records/social_records.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/shown_page.h"
#include "lobby/dialogs/notice_dialogs.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "task/messages/shop_messages.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_rows.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Looks the control up afresh at each call and answers at once, so it can be polled as a WaitUntil
// condition, also for a control that has gone.
bool IsShown(std::string_view path)
{
    return GetUIManager()->FindVisibleControl(path) != nullptr;
}

// The text is searched in one line of the view at a time, so words that wrap onto a second line
// are not found; pass a short fragment. Lines count from 1 up to and including GetLineCount().
bool ChatShows(ScriptedPlayer& player, std::string_view text)
{
    const auto& edit = dynamic_cast<const FrEdit&>(player.WaitFor("chatview"));
    for (int line = 1; line <= edit.GetLineCount(); ++line)
        if (Contains(edit.GetLineText(line), text))
            return true;
    return false;
}

// Matches the login name, "robin", not the nickname "Robin" that the lists show. The reference
// points into the server's own users, and an unknown login throws because there is no user to
// refer to.
const stand_in::User& ServerUser(const StandInServer& server, std::string_view login)
{
    const auto& users = server.GetWorld().users;
    const auto found = std::ranges::find(users, login, [](const stand_in::User& u) { return u.info.loginName.View(); });
    if (found == users.end())
        throw std::runtime_error("no such user");
    return *found;
}

// A file that cannot be opened reads as an empty string, so a caller's comparison fails instead of
// the read throwing.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// GoogleTest builds this fixture anew for each test, so no test sees the rooms, mail or money that
// another one left.
class LobbyDialogs : public testing::Test {
protected:
    // Counts in the client's lobby state, not in the server's world, so waiting on it also proves
    // that the arrivals reached the client.
    size_t PlayersOfGuild(uint32_t guild)
    {
        const auto& players = player.Game().lobby.roomPlayers;
        return static_cast<size_t>(
            std::ranges::count_if(players, [guild](const auto& p) { return p.guild.id == guild; }));
    }

    // Runs after a failed ASSERT has left the test body too, while the game still exists, so the
    // picture shows the screen where the test stopped.
    void TearDown() override
    {
        if (HasFailure())
            Photograph(FormatText("stuck-%s", testing::UnitTest::GetInstance()->current_test_info()->name()));
    }

    // Does nothing unless SCENE_PICTURES names a folder; no check may depend on the picture.
    void Photograph(std::string_view name)
    {
        if (const char* folder = std::getenv("SCENE_PICTURES"))
            player.SavePng(FormatText("%s/%s.png", folder, name));
    }

    // The nicknames in the order of the rows, so front() is the top of the list. Rows without a
    // user entry are skipped, and the names are copied so that a list taken earlier stays valid
    // when the rows change.
    std::vector<std::string> UserListNames()
    {
        std::vector<std::string> names;
        for (const FrListItem* row : dynamic_cast<const FrListBox&>(player.WaitFor("userlist.user")).GetItems())
            if (const LobbyUserEntry* user = EntryOf<LobbyUserEntry>(row))
                names.emplace_back(user->nickname.View());
        return names;
    }

    // The predicate keeps only a view of the nickname, so the text must outlive it; the callers
    // pass literals.
    static std::function<bool(const FrListItem&)> UserRow(std::string_view nickname)
    {
        return [nickname](const FrListItem& row) {
            const LobbyUserEntry* user = EntryOf<LobbyUserEntry>(&row);
            return user && user->nickname.View() == nickname;
        };
    }

    // The order of these members matters: player refers into game, and walk is built from player,
    // so game has to be constructed first and destroyed last.
    SampleGame game;
    ScriptedPlayer& player = game.Player();
    Walk walk{player, ""};
};

TEST_F(LobbyDialogs, TheUserListOfTheGameRoomSortsInvitesARegularAndWhispersToAnother)
{
    walk.ToRoomList();
    walk.CreateRoom();
    walk.MeetTheGuest();

    player.Click("userlist");
    // Waiting for three names first also makes sure there is a row to look at, since front() below
    // must not be called on an empty list.
    player.WaitUntil("the channel's users", [&] { return UserListNames().size() >= 3; });
    // By level, highest first: Ingrid (31) leads the first channel, which Alex is not listed in.
    player.Click("userlist.level");
    player.WaitUntil("the list by level", [&] { return UserListNames().front() == "Ingrid"; });
    const std::vector<std::string> byLevel = UserListNames();
    EXPECT_EQ(std::ranges::count(byLevel, "Alex"), 0);
    Photograph("user-list-by-level");

    // Juniper waits in no room: she is invited and comes.
    player.ClickRow("userlist.user", UserRow("Juniper"));
    player.Click("userlist.invite");
    player.WaitUntil("Juniper in the room", [&] {
        const auto& players = player.Game().lobby.roomPlayers;
        return std::ranges::any_of(players, [](const auto& p) { return p.nickname.View() == "Juniper"; });
    });

    // Marco plays in a room of his own: he can only be whispered to, and answers.
    player.ClickRow("userlist.user", UserRow("Marco"));
    EXPECT_TRUE(player.WaitFor("userlist.whisper").IsEnabled());
    EXPECT_FALSE(GetUIManager()->FindVisibleControl("userlist.invite")->IsEnabled());
    player.Click("userlist.whisper");
    // The line typed next names nobody; that it goes to Marco rests on the whisper button, so the
    // chat is used only once the list has closed.
    player.WaitUntil("the list to close", [] { return !IsShown("userlist.user"); });
    player.Click("chatinput");
    player.Type("Room for one more in mine!");
    player.Tap(Key::kEnter);
    player.WaitUntil("Marco's answer", [&] { return ChatShows(player, "lining up a putt"); });
    Photograph("user-list-whisper");
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

TEST_F(LobbyDialogs, AFriendGetsANoteForTheStampAndAMemoThatStaysWithTheFriendship)
{
    walk.ToRoomList(); // which answers one of Robin's notes
    // This and notesBefore are read after the walk, which has already answered a note, so that the
    // checks below measure this test's note alone.
    const uint32_t zel = player.Game().user.stats.zel;
    const auto& mail = game.Server().GetWorld().mail;
    const auto held = mail.find(ServerUser(game.Server(), "robin").Number());
    // A user without an entry in the mail map counts as having no notes.
    const size_t notesBefore = held == mail.end() ? 0 : held->second.size();
    player.Click("friend_button");
    // Rows that hold an integer are not friends and must be sorted out before the entry is read as
    // a FriendRecord. The same predicate serves the click and the later search.
    const auto robin = [](const FrListItem& row) {
        const FriendRecord* friendRecord = row.data.IsInteger() ? nullptr : EntryOf<FriendRecord>(&row);
        return friendRecord && friendRecord->nickname.View() == "Robin";
    };
    player.ClickRow("friend", robin);

    player.Click("note");
    player.Click("note.note");
    player.Type("Nine holes at the bay tonight?");
    Photograph("note-to-a-friend");
    player.Click("note.ok");
    // The client's balance must fall by exactly one postage; only after that is the server's mail
    // inspected.
    player.WaitUntil("the stamp paid", [&] { return player.Game().user.stats.zel == zel - kNotePostage; });
    player.Click("notify.ok");
    const StandInServer& server = game.Server();
    const auto& waiting = server.GetWorld().mail;
    // Searched again rather than reusing held, which is end() if Robin had no mail before.
    const auto robinsMail = waiting.find(ServerUser(server, "robin").Number());
    ASSERT_NE(robinsMail, waiting.end());
    ASSERT_EQ(robinsMail->second.size(), notesBefore + 1) << "one note for one OK";
    EXPECT_EQ(robinsMail->second.back().text, "Nine holes at the bay tonight?");

    player.Click("memo");
    player.Click("memo.memo");
    player.Type("Putter");
    player.Click("memo.ok");
    const FriendRecord* record = nullptr;
    // The row is looked up at every poll, so a list refilled after the OK is read as it stands now
    // and not through an old row.
    player.WaitUntil("the memo on the friend", [&] {
        const FrListItem* row = dynamic_cast<const FrListBox&>(player.WaitFor("friend")).FindIf(robin);
        record = row ? EntryOf<FriendRecord>(row) : nullptr;
        return record && record->memo == "Putter";
    });
    const auto& friendships = server.GetWorld().friendships;
    // A friendship is directed: Alex is matched as the one who asked, so his memo is the asker's.
    const auto alexAndRobin = std::ranges::find_if(friendships, [](const stand_in::Friendship& f) {
        return f.asker->info.loginName.View() == "alex" && f.asked->info.loginName.View() == "robin";
    });
    ASSERT_NE(alexAndRobin, friendships.end());
    EXPECT_EQ(alexAndRobin->askerMemo, "Putter");
    Photograph("memo-on-a-friend");
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

/// The Eagles' own room of a guild battle, which its regular hands to Alex: with three of his guild on one side and
/// nobody on the other, he invites the Links Club, whose three free members come.
TEST_F(LobbyDialogs, AGuildBattlesMasterInvitesTheRivalGuildWhenHisOwnSideIsFull)
{
    constexpr uint32_t kEagles = 11, kLinksClub = 13;
    walk.ToTournamentRoom("Eagles seek rivals");

    // Each pointer is tested before its use, as Alex's entry or the button may not be there yet.
    // Inside this lambda game is the client's CGameInfo and hides the fixture's SampleGame.
    player.WaitUntil("the room handed over", [&] {
        const CGameInfo& game = player.Game();
        const UserListEntry* own = game.lobby.FindRoomPlayer(game.OwnUserId());
        const FrWnd* invite = GetUIManager()->FindVisibleControl("guild_invite");
        return own && own->IsMaster() && invite && invite->IsEnabled();
    });
    EXPECT_EQ(PlayersOfGuild(kEagles), 3u);
    player.Wait(Walk::kSettleMs);
    Photograph("guild-room-invitation");

    player.Click("guild_invite");
    player.Click("notify.ok");
    player.WaitUntil("the Links Club", [this] { return PlayersOfGuild(kLinksClub) == 3; });
    const LobbyRoomEntry& room = player.Game().lobby.currentRoom;
    EXPECT_EQ(room.guildIds[kBlueTeam], kLinksClub);
    EXPECT_EQ(room.guildNames[kBlueTeam].View(), "Links Club");
    player.WaitUntil("the invitation done with",
                     [] { return !GetUIManager()->FindVisibleControl("guild_invite")->IsEnabled(); });
    player.Wait(Walk::kSettleMs);
    Photograph("guild-room-rivals");
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

TEST_F(LobbyDialogs, TheNoticePopUpTurnsItsPagesAndItsShopIconOpensTheShopOnTheItemsPage)
{
    walk.ToTopPage();
    player.Click("notice");
    player.WaitFor("notice_popup.view");
    // Reads the page number from the dialog that owns the view; -1 means that no such dialog is on
    // show.
    const auto page = [] {
        const FrWnd* view = GetUIManager()->FindVisibleControl("notice_popup.view");
        const auto* dialog = view ? dynamic_cast<const FrNoticeDlg*>(view->GetParent()) : nullptr;
        return dialog ? static_cast<int>(dialog->GetCurrentPage()) : -1;
    };
    // One page at a time, by the buttons or the arrow keys.
    const auto turn = [&](bool forward, bool byKey) {
        // The page is noted before the input, and the wait asks for exactly its neighbour: from
        // page 1, forward must give 2 and back must give 0.
        const int from = page();
        if (byKey)
            player.Tap(forward ? Key::kRight : Key::kLeft);
        else
            player.Click(forward ? "notice_popup.next" : "notice_popup.prev");
        player.WaitUntil("the page to turn", [&] { return page() == from + (forward ? 1 : -1); });
    };
    while (page() > 0) // it opens on a page of its own choice
        turn(false, true);
    // From page 0 the button leads to 1 and the key to 2, where "next" must be disabled: there are
    // three pages. The two turns back then go by key to 1 and by button to 0.
    turn(true, false);
    turn(true, true);
    EXPECT_FALSE(player.WaitFor("notice_popup.view").GetParent()->FindChild("next")->IsEnabled());
    Photograph("notice-pop-up-last-page");
    turn(false, true);
    turn(false, false);
    player.Wait(Walk::kSettleMs);
    Photograph("notice-pop-up-welcome");

    // The welcome page advertises a ball: its icon leads to the shop's item page.
    constexpr Vec2 kBallIcon{335, 195};
    // The icon's place is relative to the view's corner: with the view at (100, 50) the click
    // lands at (435, 245).
    player.ClickAt(player.WaitFor("notice_popup.view").GetScreenRect().Position() + kBallIcon);
    walk.WaitForShopPage(ShopPageName::kItems);
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

TEST_F(LobbyDialogs, AChatReportFromTheRoomListStartsTheReporterWithTheChatKept)
{
    // The reporting program's stand-in writes down its arguments, each followed by a bar.
    const std::string program = WorkingFolder() + "/ZelTrace.exe";
    // The script writes to "part" and renames it when done, so "arguments" never exists half
    // written and the loop below need only test that it is there. The temporary stream closes the
    // program file at the end of this statement, before it can be run.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s|' \"$@\" > part && mv part arguments\n";
    // A newly written file is not executable, and the client could not start it without this.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    walk.ToRoomList();
    walk.Chat();
    player.Click("report");
    player.Click("report.id");
    player.Type("Daisy");
    player.Click("report.reason.unfold");
    const std::string reason = std::string(GetLocalText("2.부모/성적욕설"_ko));
    // The row is chosen by its localized text, not its position; IsText() is asked first because
    // AsText() suits only text rows.
    player.ClickRow("report.reason.list",
                    [&](const FrListItem& row) { return row.data.IsText() && row.data.AsText() == reason; });
    Photograph("chat-report");
    player.Click("report.ok");
    // The program runs on its own, in real time.
    for (int waits = 0; waits < 2000 && !FileExists("arguments"); ++waits)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadText("arguments"), "crime_log|alex|2|" + WorkingFolder() + "/chat_history.txt|");
    const std::string kept = ReadText("chat_history.txt");
    EXPECT_NE(kept.find("Daisy"), std::string::npos) << kept;
    EXPECT_NE(kept.find("Hello! Anyone for nine holes?"), std::string::npos) << kept;
    player.WaitFor("notify.ok");
    Photograph("chat-report-taken");
    player.Click("notify.ok");
}

} // namespace
