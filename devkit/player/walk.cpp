/*
 * Leads the scripted player through the sample game, from the log-in by way of the room list and
 * the game room to the log-out. A step acts through clicks and keys, then usually waits for a
 * page, a control or the game's own data to show the result before it takes a picture. The longer
 * walks chain these steps, so a step must leave the game on the page where the next one begins.
 */
#include "devkit/player/walk.h"

#include "base/format.h"
#include "base/text.h"
#include "devkit/server/stand_in_server.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/shown_page.h"
#include "platform/keys.h"
#include "round/rules/golf_task.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_item.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <algorithm>

namespace {

// Passes over rows that stand for nothing, so ClickRow can pick an entry without knowing its name.
bool HasData(const FrListItem& row)
{
    return !row.data.IsEmpty();
}

// Lines are numbered from 1, and the text must lie within a single line. A view that is no FrEdit
// makes the cast throw.
bool Shows(const FrWnd& view, std::string_view text)
{
    const auto& edit = dynamic_cast<const FrEdit&>(view);
    for (int line = 1; line <= edit.GetLineCount(); ++line) {
        if (Contains(edit.GetLineText(line), text))
            return true;
    }
    return false;
}

// The master's own state does not count; a room without another player gives false.
bool IsGuestReady(const LobbyState& lobby)
{
    return std::any_of(lobby.roomPlayers.begin(), lobby.roomPlayers.end(),
                       [](const UserListEntry& player) { return player.IsReady() && !player.IsMaster(); });
}

} // namespace

void Walk::Everywhere()
{
    LogIn(StandInServer::Accounts().front());
    ChooseServer();
    m_player.WaitForPage(Page::kTop);
    ReadTheGuildsNews();
    TryTheVolumes();
    VisitTheFamilyTable();
    PractiseAlone();
    BeginTheCaddiesLessons();
    EnterChannel();
    Chat();
    VisitCommunity();
    LookAtOtherPlayers();
    VisitTheRankings();
    VisitMyRoom();
    VisitTheShop();
    ChangeOptions();
    CreateRoom();
    ChangeCourse();
    OpenOptionsInTheRoom();
    MeetTheGuest();
    ChangeEquipment();
    // Only a walk that was given the server plays rounds. With them it ends on the room list,
    // without them still in the game room; LogOut starts from either.
    if (m_server) {
        PlayTheRound();
        LeaveARoundForTheRoomList();
    }
    LogOut();

    // The same client logs in again, now with the last sample account, which is sent to make a
    // character before it can choose a server.
    LogIn(StandInServer::Accounts().back());
    CreateCharacter();
    TryTheLadder();
    ChooseServer();
    LeaveTheFirstLesson();
    m_player.WaitForPage(Page::kTop);
    m_player.Quit();
}

void Walk::ToTopPage()
{
    LogIn(StandInServer::Accounts().front());
    ChooseServer();
    m_player.WaitForPage(Page::kTop);
    m_player.Wait(kSettleMs); // the menu's buttons come one after another
    ReadTheGuildsNews();
}

void Walk::ToRoomList()
{
    LogIn(StandInServer::Accounts().front());
    ChooseServer();
    EnterChannel();
}

void Walk::ToTournamentRoom(std::string_view title)
{
    ToTopPage();
    m_player.Click("30s");
    m_player.ClickRow("channel", HasData);
    m_player.WaitForPage(Page::kRoomList);
    m_player.ClickRow("room", [title](const FrListItem& row) {
        // A row whose data is no room entry gives null and is passed over before the title is
        // compared.
        const auto* room = row.data.AsPointer<const LobbyRoomEntry>();
        return room && room->title.View() == title;
    });
    m_player.Click("enter");
    m_player.WaitForPage(Page::kLargeRoom);
}

void Walk::ToGameRoom()
{
    LogIn(StandInServer::Accounts().front());
    ChooseServer();
    m_player.WaitForPage(Page::kTop);
    ReadTheGuildsNews();
    TryTheVolumes();
    EnterChannel();
    Chat();
    CreateRoom();
    ChangeCourse();
    MeetTheGuest();
}

void Walk::LogIn(const SampleAccount& account)
{
    m_player.WaitForPage(Page::kLogin);
    m_player.Click("id");
    m_player.Type(account.loginName);
    // Tab moves the focus from the name to the password, which is typed without a click.
    m_player.Tap(Key::kTab);
    m_player.Type(account.password);
    Photograph("log-in");
    m_player.Click("login");
}

void Walk::ChooseServer()
{
    m_player.WaitForPage(Page::kServer);
    m_player.WaitFor("server");
    Photograph("servers");
    m_player.ClickRow("server", HasData);
}

void Walk::ReadTheGuildsNews()
{
    // The own guild's news, when the feed holds a version not read before, opens over the top page after the log-in,
    // once the mail box is closed.
    m_player.Wait(kSettleMs);
    // Must come before the look at the news, which opens only after the mail box has closed. Where
    // neither is shown, the step costs just the settling time, so EnterChannel can repeat it after
    // a walk has already called it.
    ReadTheMail();
    if (!GetUIManager()->FindVisibleControl("guild_notice"))
        return;
    Photograph("guild-news");
    m_player.Tap(Key::kEscape);
    m_player.WaitUntil("the guild's news to close", [] { return !GetUIManager()->FindVisibleControl("guild_notice"); });
}

/// The notes left while the golfer was away: the first is answered, turns grey, and the box is closed, which throws
/// them away.
void Walk::ReadTheMail()
{
    // Looks once and does not wait, since a log-in without mail is no failure. The caller has let
    // the page settle first.
    if (!GetUIManager()->FindVisibleControl("mailbox.note"))
        return;
    const auto unanswered = [](const FrListItem& row) {
        const MailEntry* note = row.data.AsPointer<MailEntry>();
        return note && !note->replied;
    };
    Photograph("mail-box");
    m_player.ClickRow("mailbox.note", unanswered);
    m_player.ClickHere(); // the second click of a double click answers
    m_player.Click("note.note");
    m_player.Type("See you at the bay!");
    Photograph("reply");
    m_player.Click("note.ok");
    // Waits for both the form to close and the game's data to change. Only the front note is
    // tested, so the row clicked above must be that one; the empty test guards front().
    m_player.WaitUntil("the note to be answered", [&] {
        const auto& mail = m_player.Game().social.mail;
        return !GetUIManager()->FindVisibleControl("note.note") && !mail.empty() && mail.front().replied;
    });
    Photograph("answered-note");

    m_player.Click("mailbox.cancel");
    // Closing the box raises a question, and the box stays until it is answered.
    m_player.Click("notify_yesno.yes");
    m_player.WaitUntil("the mail box to close", [] { return !GetUIManager()->FindVisibleControl("mailbox"); });
    // Gives the guild's news time to open, because the caller looks for it only once after this
    // returns.
    m_player.Wait(kSettleMs);
}

void Walk::EnterChannel()
{
    m_player.WaitForPage(Page::kTop);
    ReadTheGuildsNews();
    m_player.PointAt("gameplay");
    Photograph("top-page");

    m_player.Click("gameplay");
    m_player.WaitFor("channel");
    Photograph("channels");

    m_player.ClickRow("channel", HasData);
    m_player.WaitForPage(Page::kRoomList);
    // The page can be shown before its lists have arrived; without this wait the picture might
    // show them empty.
    m_player.WaitUntil("rooms and users",
                       [this] { return !m_player.Game().lobby.rooms.empty() && !m_player.Game().lobby.users.empty(); });
    Photograph("room-list");
}

void Walk::Chat()
{
    constexpr std::string_view kGreeting = "Hello! Anyone for nine holes?";
    m_player.Click("chatinput");
    m_player.Type(kGreeting);
    m_player.Tap(Key::kEnter);
    // Looks in the chat view, not the input, so the typed text alone does not satisfy it: the line
    // must have been sent and shown.
    m_player.WaitUntil("the chat line", [&] { return Shows(m_player.WaitFor("chatview"), kGreeting); });
    Photograph("chat");
}

void Walk::CreateRoom()
{
    m_player.Click("makeroom");
    Photograph("new-room");
    m_player.Click("ok");
    m_player.WaitForPage(Page::kGameRoom);
}

void Walk::ChangeCourse()
{
    // A copy taken before the click. A reference would change along with the room, and the
    // comparison below could never come true.
    const auto course = m_player.Game().lobby.currentRoom.course;
    m_player.Click("mapnext");
    m_player.WaitUntil("another course", [&] { return m_player.Game().lobby.currentRoom.course != course; });
}

void Walk::MeetTheGuest()
{
    m_player.WaitUntil("the guest to get ready", [this] { return IsGuestReady(m_player.Game().lobby); });
    Photograph("game-room");
}

void Walk::ChangeEquipment()
{
    // Copied before the click for the same reason as in ChangeCourse: the wait compares the new
    // serial with the old one.
    const auto character = m_player.Game().user.selection.characterSerial;
    m_player.Click("charnext");
    m_player.WaitUntil("another character",
                       [&] { return m_player.Game().user.selection.characterSerial != character; });
    Photograph("another-golfer");

    m_player.Click("equip");
    m_player.WaitFor("warehouse");
    Photograph("items");
    // The form's name is part of the path because other forms have a `close` as well.
    m_player.Click("equip.close");
}

void Walk::LogOut()
{
    // Coming from a round given up, the walk is already on the room list and skips this.
    if (IsPageShown(Page::kGameRoom))
        m_player.Click("GAMEROOM.close");
    m_player.WaitForPage(Page::kRoomList);
    m_player.Click("ROOMLIST.close");
    m_player.WaitForPage(Page::kTop);
    // The channel list lies open again on the top page and is shut before `quit` is clicked.
    m_player.Click("channel.close");
    m_player.Click("quit");
    m_player.WaitFor("logout");
    Photograph("leaving");
    m_player.Click("logout");
}

void Walk::CreateCharacter()
{
    m_player.WaitForPage(Page::kCreate);
    m_player.Click("hairnext");
    m_player.Click("shirtnext");
    Photograph("first-character");

    m_player.Click("create");
    m_player.WaitFor("ok");
    Photograph("welcome-gift");
    // Returns without waiting for a page; the step that follows waits for the server page itself.
    m_player.Click("ok");
}

/// A rookie is turned away, and finds the page as it was.
void Walk::TryTheLadder()
{
    m_player.WaitForPage(Page::kServer);
    m_player.Click("special");
    m_player.ClickRow("server", HasData);
    m_player.Click("notify.ok");
    // WaitFor accepts a control only in the active form, so finding `quit` ready also shows that
    // the notice no longer covers the page.
    m_player.WaitFor("quit");
    // Undoes the click on `special`, so that ChooseServer, which comes next in Everywhere, picks
    // from the general list.
    m_player.Click("general");
}
