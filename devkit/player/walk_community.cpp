// The walk's visit to the community on the room list: emblems, the banner, the one-line board and the emoticons.
#include "app/app_state.h"
#include "base/text.h"
#include "community/emblem_cache.h"
#include "community/notice_banner.h"
#include "community/oneline_board.h"
#include "devkit/player/walk.h"
#include "gamedata/lobby/lobby_state.h"
#include "gamedata/records/social_records.h"
#include "platform/keys.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_rows.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <stdexcept>

namespace {

/// Alex's guild, and that of the regulars in the first channel's rooms.
constexpr int kAlexsGuild = 11;
constexpr int kRegularsGuild = 13;
constexpr int kEmblemVersion = 1;

bool HaveEmblems()
{
    const CEmblemCache* cache = CEmblemCache::Find();
    return cache && GetIconImage(kAlexsGuild, kEmblemVersion) && GetIconImage(kRegularsGuild, kEmblemVersion);
}

/// The newest notice is well inside the banner's window.
bool ShowsNotice(std::string_view text)
{
    const CNoticeBanner* banner = CNoticeBanner::Find();
    const CNoticeBanner::Notice* notice = banner ? banner->GetCurrent() : nullptr;
    return notice && notice->text == text && banner->GetFrameY() == 0 && banner->GetTextX() < 350;
}

/// The first bought line has come a good way into the strip.
bool ShowsBoughtLine()
{
    const COneLineBoard* board = COneLineBoard::Find();
    return board && !board->GetMessages().empty() &&
           board->GetX(board->GetMessages().front()) < board->GetRect().Right() - board->GetRect().width / 2;
}

} // namespace

void Walk::VisitCommunity()
{
    // The emblem cache fetches them over HTTP on its own thread; the walk only asks until they are there.
    m_player.WaitUntil("the guilds' emblems", HaveEmblems);
    Photograph("emblems");

    constexpr std::string_view kNotice = "The Seaside links close at sunset today.";
    m_player.Click("chatinput");
    m_player.Type("!notice ");
    m_player.Type(kNotice);
    m_player.Tap(Key::kEnter);
    m_player.WaitUntil("the notice in the banner", [&] { return ShowsNotice(kNotice); });
    Photograph("banner-notice", false);

    m_player.Click("onelinebtn");
    m_player.Click("oneline_req.chatinput");
    m_player.Type("Range lessons tonight, ask Alex (smile)"); // within the edit's 40 bytes
    Photograph("oneline-request");
    m_player.Click("oneline_req.yes");
    m_player.WaitFor("oneline_chkout.yes");
    Photograph("oneline-checkout");
    m_player.Click("oneline_chkout.yes");
    m_player.WaitUntil("the bought line on the board", ShowsBoughtLine);
    Photograph("oneline-board", false);

    m_player.Click("emoticon");
    m_player.PointAt("emoticon.list");
    m_player.HoldKey(Key::kLeftShift);
    Photograph("emoticons-mirrored");
    m_player.Click("emoticon.list");
    m_player.ReleaseKey(Key::kLeftShift);
    m_player.Tap(Key::kEnter);
}

namespace {

bool ShowsText(std::string_view path, std::string_view text)
{
    const auto* edit = dynamic_cast<const FrEdit*>(GetUIManager()->FindVisibleControl(path));
    if (!edit)
        return false;
    for (int line = 1; line <= edit->GetLineCount(); ++line)
        if (Contains(edit->GetLineText(line), text))
            return true;
    return false;
}

} // namespace

void Walk::LookAtOtherPlayers()
{
    // Juniper's information from the channel's list, over her three skins.
    m_player.ClickRow("user", [](const FrListItem& row) {
        const LobbyUserEntry* user = EntryOf<LobbyUserEntry>(&row);
        return user && user->nickname.View() == "Juniper";
    });
    m_player.Click("user_info");
    m_player.WaitFor("userinfo.close");
    m_player.WaitUntil("Juniper's record in the form", [] { return ShowsText("userinfo.eg0", "juniper"); });
    Photograph("user-form");
    m_player.Click("userinfo.close");
    m_player.WaitUntil("the user form to close", [] { return !GetUIManager()->FindVisibleControl("userinfo.close"); });

    // Befriending the chosen user: the dialog takes her id, and the check finds her nickname.
    m_player.Click("addfriend");
    m_player.Click("addfriend.check");
    m_player.WaitUntil("the nickname of the id", [] { return ShowsText("addfriend.nick", "Juniper"); });
    Photograph("add-friend");
    m_player.Click("addfriend.cancel");
    m_player.WaitUntil("the add-friend dialog to close",
                       [] { return !GetUIManager()->FindVisibleControl("addfriend.nick"); });

    // Angus plays on the other server: his row opens the friend's information, not the user form.
    m_player.Click("friend_button");
    const auto onHighland = [](const FrListItem& row) {
        const FriendRecord* friendRecord = row.data.IsInteger() ? nullptr : EntryOf<FriendRecord>(&row);
        return friendRecord && friendRecord->nickname.View() == "Angus";
    };
    m_player.ClickRow("friend", onHighland);
    m_player.ClickHere(); // the second click of a double click opens
    const Rect close = m_player.WaitFor("friend_info.close").GetScreenRect();
    if (close.Right() > static_cast<float>(GetAppState().GetScreenWidth()) ||
        close.Bottom() > static_cast<float>(GetAppState().GetScreenHeight()))
        throw std::runtime_error("the friend's dialog hangs off the screen");
    m_player.WaitUntil("the friend's server", [] { return ShowsText("friend_info.server", "Highland"); });
    Photograph("friend-on-highland");
    m_player.Click("friend_info.close");
    m_player.WaitUntil("the friend's dialog to close",
                       [] { return !GetUIManager()->FindVisibleControl("friend_info.close"); });
    m_player.Click("alluser_button");
}
