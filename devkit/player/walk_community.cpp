// The walk's visit to the community on the room list: emblems, the banner, the one-line board and the emoticons.
#include "community/emblem_cache.h"
#include "community/notice_banner.h"
#include "community/oneline_board.h"
#include "devkit/player/walk.h"
#include "platform/keys.h"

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
           board->GetMessages().front().x < board->GetRect().Right() - board->GetRect().width / 2;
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
    m_player.Type("Lessons at the range tonight, ask Alex (smile)");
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
