// The one-line board, bought with cookies and shown to everybody on the server, and the server notices that a chat
// command sends to the banner of every client.
#include "devkit/server/requests/requests.h"
#include "devkit/server/world/sample_site.h"

namespace stand_in {
namespace {

constexpr uint32_t kLinePrice = 5;
/// The stand-in has a queue of its own that never empties, so that the check-out has figures to show.
constexpr uint16_t kLinesWaiting = 3;
constexpr uint32_t kWaitPerLineMs = 45'000;
constexpr size_t kLongestLine = 200;

/// Every client on the user's game server.
void SendToServer(const World& world, const User& user, const CPacketWriter& packet)
{
    for (const User& other : world.users) {
        if (other.server == user.server)
            other.Send(packet);
    }
}

bool OnReserveOneLine(const Request& request)
{
    request.user.Send(Packet(FromGame::OneLineReservation, kLinesWaiting, kLinesWaiting * kWaitPerLineMs));
    return true;
}

bool OnPostOneLine(const Request& request)
{
    const std::string text = request.in.ReadString();
    if (request.in.Failed() || text.size() > kLongestLine)
        return false;
    User& user = request.user;
    if (user.stats.cookies < kLinePrice) {
        user.Notify("Not enough cookies for the one-line board.");
        return true;
    }
    user.stats.cookies -= kLinePrice;
    user.Send(Packet(FromGame::CookieBalance, uint32_t{1}, user.stats.cookies));
    SendToServer(request.world, user, Packet(FromGame::OneLineMessage, user.info.nickname, text));
    return true;
}

} // namespace

bool SendNoticeCommand(const World& world, const User& user, std::string_view text)
{
    if (!text.starts_with(kNoticeCommand))
        return false;
    SendToServer(world, user, Packet(FromGame::BannerNotice, text.substr(kNoticeCommand.size())));
    return true;
}

void GreetWithNotices(const User& user)
{
    for (const std::string_view notice : kLoginNotices)
        user.Send(Packet(FromGame::BannerNotice, notice));
}

std::span<const RequestRow> BoardRequests()
{
    static constexpr RequestRow kRows[] = {
        {ToGame::ReserveOneLine, Place::Anywhere, OnReserveOneLine},
        {ToGame::PostOneLine, Place::Anywhere, OnPostOneLine},
    };
    return kRows;
}

} // namespace stand_in
