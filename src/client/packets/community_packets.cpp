/*
 * Passes two kinds of server text on to the widgets that display them: notices to the banner, and
 * a player's one-line message to the board.
 */
#include "client/packets/global_handlers.h"

#include "community/chat/chat_filter.h"
#include "community/notice_banner.h"
#include "community/oneline_board.h"

namespace GlobalPacket {

namespace {

/// A server notice scrolls through the banner once.
constexpr int kBannerPasses = 1;

} // namespace

void OnBannerNotice(CGameInfo&, CPacketReader& packet)
{
    const std::string text = packet.ReadString();
    // The strings are checked before the widget is looked up, so a short packet shows nothing.
    if (packet.Failed())
        return;
    if (CNoticeBanner* banner = CNoticeBanner::Find())
        banner->AddMessage(text, kBannerPasses, false);
}

void OnOneLineMessage(CGameInfo&, CPacketReader& packet)
{
    const std::string nickname = packet.ReadString();
    const std::string text = packet.ReadString();
    if (packet.Failed())
        return;
    // Without a board the message is dropped, not kept for later. Only the text goes through the
    // quote escaping; the nickname is passed as read.
    if (COneLineBoard* board = COneLineBoard::Find())
        board->AddMessage(nickname, CChatFilter::EscapeQuotes(text, /*encode=*/false));
}

} // namespace GlobalPacket
