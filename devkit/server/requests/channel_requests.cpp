/*
 * Answers the requests for the server list, for entering, leaving and returning to a channel, and
 * for the users and rooms in it. ChannelRequests hands out kRows, and the handlers leave most of
 * the work to shared helpers such as EnterChannel and SendChannelList. The two rows under
 * Place::Channel are those that ask about the channel the user is in, while OnBackInChannel tests
 * user.channel itself and so can be listed under Place::Anywhere.
 */
#include "devkit/server/requests/requests.h"
#include "devkit/server/world/actions.h"
#include "devkit/server/world/records.h"
#include "devkit/server/world/regulars.h"

#include <algorithm>

namespace stand_in {
namespace {

bool OnRequestServerList(const Request& request)
{
    const std::vector<ServerEntry> servers = ServerList(request.world);
    request.user.Send(Packet(FromGame::ServerList, Count(servers), servers));
    return true;
}

bool OnEnterChannel(const Request& request)
{
    enum class Result : uint8_t { Entered = 0, NotFound = 2 };

    const uint8_t id = request.in.ReadU8();
    if (request.in.Failed())
        return false;

    // Only the channels of the user's own server are searched, so user.server must be set.
    User& user = request.user;
    std::deque<Channel>& channels = user.server->channels;
    const auto channel =
        std::find_if(channels.begin(), channels.end(), [id](const Channel& c) { return c.entry.channelId == id; });
    // Found out before LeaveChannel is called, so a wrong id leaves the user in the channel he
    // had.
    if (channel == channels.end()) {
        user.Send(Packet(FromGame::EnterChannelResult, Result::NotFound));
        return true;
    }
    // The old channel is left before the new one is entered, and the result goes out before
    // EnterChannel and Welcome run, so the client has its answer first.
    LeaveChannel(user);
    user.Send(Packet(FromGame::EnterChannelResult, Result::Entered));
    EnterChannel(user, *channel);
    Welcome(request.world, user);
    return true;
}

bool OnLeaveChannel(const Request& request)
{
    LeaveChannel(request.user);
    request.user.Send(Packet(FromGame::ChannelLeft));
    SendChannelList(request.user);
    return true;
}

bool OnRequestChannelUsers(const Request& request)
{
    SendChannelUsers(request.user);
    return true;
}

/// Every change is sent as it happens, which leaves nothing to tell.
bool OnPollChannel(const Request&)
{
    return true;
}

/// From a room or from another screen. After a practice round the user may be in no channel.
bool OnBackInChannel(const Request& request)
{
    // Cleared in both cases, with a channel or without.
    request.user.leavingARound = false;
    if (request.user.channel) {
        SendRoomList(request.user);
        SendChannelUsers(request.user);
    } else {
        SendChannelList(request.user);
    }
    return true;
}

bool OnRequestRoomDetail(const Request& request)
{
    const uint16_t number = request.in.ReadU16();
    if (request.in.Failed())
        return false;

    std::vector<RoomDetailUser> players;
    const Room* room = request.user.channel->FindRoom(number);
    // The room may have closed since the client saw it in the list. The reply is then a count of 0
    // with nothing after it; otherwise the room's detail stands between the count and the players.
    if (!room) {
        request.user.Send(Packet(FromGame::RoomDetail, Count(players)));
        return true;
    }
    for (const User* player : room->players)
        players.push_back(RoomDetailEntry(*player));
    request.user.Send(Packet(FromGame::RoomDetail, Count(players), RoomDetail(*room), players));
    return true;
}

constexpr RequestRow kRows[] = {
    {ToGame::RequestServerList, Place::Anywhere, OnRequestServerList},
    {ToGame::EnterChannel, Place::Anywhere, OnEnterChannel},
    {ToGame::LeaveChannel, Place::Anywhere, OnLeaveChannel},
    {ToGame::PollChannel, Place::Anywhere, OnPollChannel},
    {ToGame::BackInChannel, Place::Anywhere, OnBackInChannel},
    {ToGame::RequestChannelUsers, Place::Channel, OnRequestChannelUsers},
    {ToGame::RequestRoomDetail, Place::Channel, OnRequestRoomDetail},
};

} // namespace

std::span<const RequestRow> ChannelRequests()
{
    return kRows;
}

} // namespace stand_in
