/*
 * Answers what users say to each other and ask about each other: channel chat, team chat,
 * whispers, whereabouts and friendships. The table at the end ties each packet kind to its
 * handler, which reads its fields from `request.in` and replies through `Send` or a helper. False
 * means a request that could not be read or, for friends, one that does not fit the friendships
 * held; a refusal that the user should see is sent as an answer and returns true. Two pieces of
 * state outlast a request: `takesWhispers` on the user and `friendships` in the world.
 */
#include "devkit/server/requests/requests.h"
#include "devkit/server/world/actions.h"
#include "devkit/server/world/records.h"
#include "devkit/server/world/regulars.h"
#include "devkit/server/world/sample_site.h"
#include "net/packet_kinds.h"

#include <algorithm>

namespace stand_in {
namespace {

/// More than a client lets its user type, and too little to fill another's link.
constexpr size_t kLongestText = 1'024;

// Text over the limit marks the reader as failed, so the caller's one `Failed()` test covers both
// a short packet and a long text: 1,024 bytes pass, 1,025 do not. The text is returned even then,
// so test before using it.
std::string ReadText(ByteReader& in)
{
    std::string text = in.ReadString();
    if (text.size() > kLongestText)
        in.Fail();
    return text;
}

bool OnChat(const Request& request)
{
    // Read only to reach the text behind it; the line is spoken as `request.user`, whatever name
    // was sent.
    request.in.ReadString(); // the name that the speaker claims
    const std::string text = ReadText(request.in);
    if (request.in.Failed())
        return false;
    // A text that is taken as a notice command is not also said aloud.
    if (!SendNoticeCommand(request.world, request.user, text))
        Say(request.user, text);
    return true;
}

bool OnTeamChat(const Request& request)
{
    const std::string text = ReadText(request.in);
    if (request.in.Failed())
        return false;

    const User& user = request.user;
    if (!user.room) {
        user.Notify("You have no team outside a room.");
        return true;
    }
    // The speaker is not left out, so their own line comes back to them along with the rest of the
    // team.
    for (const User* player : user.room->players) {
        if (player->team == user.team)
            player->Send(Packet(FromGame::TeamChat, user.info.nickname, text));
    }
    return true;
}

// Returns the first obstacle to a whisper, or nothing when it may go through. The null test must
// stay first: the later tests read `to`, and `OnWhisper` dereferences the listener once this
// returns nothing.
std::optional<ChatKind> CheckWhisper(const User& from, const User* to)
{
    if (!to || !to->IsOnline())
        return ChatKind::Offline;
    if (to->server != from.server)
        return ChatKind::NotOnServer;
    if (!to->takesWhispers)
        return ChatKind::TakesNoWhispers;
    return std::nullopt;
}

bool OnWhisper(const Request& request)
{
    const std::string name = ReadText(request.in);
    const std::string text = ReadText(request.in);
    if (request.in.Failed())
        return false;

    User* listener = request.world.FindByNickname(name);
    if (const std::optional<ChatKind> obstacle = CheckWhisper(request.user, listener)) {
        // The refusal uses the chat packet too, with the obstacle as its kind, the name as it was
        // asked for and an empty text.
        request.user.Send(Packet(FromGame::Chat, *obstacle, name, ""));
        return true;
    }
    Whisper(request.user, *listener, text);
    if (listener->IsRegular())
        AnswerWhisper(request.world, *listener, request.user);
    return true;
}

bool OnAllowWhispers(const Request& request)
{
    const bool allowed = request.in.ReadBool();
    if (request.in.Failed())
        return false;
    // `CheckWhisper` reads this for each later whisper to the user.
    request.user.takesWhispers = allowed;
    return true;
}

bool OnLocateUser(const Request& request)
{
    constexpr uint8_t kNoChannel = 255;
    const std::string name = ReadText(request.in);
    if (request.in.Failed())
        return false;

    const User* sought = request.world.FindByNickname(name);
    // An unknown name, a user in no channel and one on another server all get 255, so the asker
    // cannot tell them apart. `here` also guards the reading of `sought->channel` below.
    const bool here = sought && sought->channel && sought->server == request.user.server;
    request.user.Send(Packet(FromGame::UserLocation, name, here ? sought->channel->entry.channelId : kNoChannel));
    return true;
}

/// The answer of FriendNews::RequestResult.
enum class FriendAsked : uint8_t { Sent = 1, Oneself = 2, Unknown = 3, AlreadyFriends = 4 };

bool AskFriend(const Request& request)
{
    World& world = request.world;
    const std::string name = request.in.ReadString();
    if (request.in.Failed())
        return false;
    User* other = world.FindByLoginName(name);
    // The test of `other` keeps an unknown name from matching a friendship by a null pointer.
    // `accepted` is not looked at, so a request that is still open counts as known, whichever of
    // the two made it.
    const auto known = std::find_if(world.friendships.begin(), world.friendships.end(),
                                    [&](const Friendship& f) { return other && f.FriendOf(request.user) == other; });
    FriendAsked answer = FriendAsked::Sent;
    if (!other)
        answer = FriendAsked::Unknown;
    else if (other == &request.user)
        answer = FriendAsked::Oneself;
    else if (known != world.friendships.end())
        answer = FriendAsked::AlreadyFriends;
    request.user.Send(Packet(FromGame::Friends, FriendNews::RequestResult, answer));
    // Every answer but `Sent` leaves the friendships as they were.
    if (answer != FriendAsked::Sent)
        return true;
    // The asker comes first and the asked second; accepting relies on this order to tell who may
    // do it.
    const Friendship& asked = world.friendships.emplace_back(Friendship{&request.user, other, false});
    other->Send(Packet(FromGame::Friends, FriendNews::RequestArrived, FriendEntry(asked, *other)));
    SendFriendList(world, request.user);
    return true;
}

bool OnFriends(const Request& request)
{
    enum class Wish : uint16_t { Ask = 4, Accept = 9, Remove = 10, Note = 14, Memo = 24, List = 25 };

    World& world = request.world;
    const auto wish = request.in.Read<Wish>();
    if (wish == Wish::List) {
        SendFriendList(world, request.user);
        return true;
    }
    // `AskFriend` reads the name itself, so this branch must come before the name is read below.
    if (wish == Wish::Ask)
        return AskFriend(request);
    if (wish == Wish::Note || wish == Wish::Memo)
        return AnswerNoteRequest(static_cast<FriendRequest>(wish), request);

    const User* other = world.FindByLoginName(request.in.ReadString());
    const auto friendship = std::find_if(world.friendships.begin(), world.friendships.end(),
                                         [&](const Friendship& f) { return f.FriendOf(request.user) == other; });
    // `other` may be null here, and the search may then have stopped at some entry; testing it
    // first keeps that entry from being used.
    if (!other || friendship == world.friendships.end())
        return false;
    // Only the one who was asked can accept; an asker who tries ends in the last branch and gets
    // false. Either side can remove, which also withdraws or declines an open request.
    if (wish == Wish::Accept && friendship->asked == &request.user)
        friendship->accepted = true;
    else if (wish == Wish::Remove)
        world.friendships.erase(friendship);
    else
        return false;
    // Both sides see the change. `friendship` may have been erased by now, so only the users are
    // used from here on.
    SendFriendList(world, request.user);
    SendFriendList(world, *other);
    return true;
}

constexpr RequestRow kRows[] = {
    {ToGame::Chat, Place::Channel, OnChat},
    {ToGame::TeamChat, Place::Channel, OnTeamChat},
    {ToGame::Whisper, Place::Anywhere, OnWhisper},
    {ToGame::AllowWhispers, Place::Anywhere, OnAllowWhispers},
    {ToGame::LocateUser, Place::Anywhere, OnLocateUser},
    {ToGame::Friends, Place::Anywhere, OnFriends},
};

} // namespace

std::span<const RequestRow> TalkRequests()
{
    return kRows;
}

} // namespace stand_in
