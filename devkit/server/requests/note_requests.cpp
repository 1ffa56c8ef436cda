// Notes, memos and invitations. A note waits for its addressee's next log-in and costs the sender its stamp; a memo is
// kept on the friendship; an invited regular comes to the room a moment later, and a real user hears of it.
#include "devkit/server/requests/requests.h"
#include "devkit/server/world/actions.h"

#include "gamedata/records/social_records.h"
#include "net/packet_kinds.h"

#include <algorithm>

namespace stand_in {
namespace {

// The first payload byte of NoteResult and MemoResult, so one value covers every reason for a
// failure.
constexpr uint8_t kFailed = 0, kDone = 1;
constexpr uint32_t kInvitedGuestMs = 2000;

// Without the test of other, a name that nobody has would match any friendship for which FriendOf
// gives null. The result points into world.friendships, so use it before that container changes.
Friendship* FindFriendship(World& world, const User& user, const User* other)
{
    const auto found = std::ranges::find_if(world.friendships,
                                            [&](const Friendship& f) { return other && f.FriendOf(user) == other; });
    return found == world.friendships.end() ? nullptr : &*found;
}

bool OnNote(const Request& request)
{
    const std::string addressee = request.in.ReadString();
    const std::string text = request.in.ReadString();
    request.in.ReadU8();
    if (request.in.Failed())
        return false;

    // My room answers a gift's note to the sender's nickname.
    User* other = request.world.FindByLoginName(addressee);
    // The login name goes first: if one user's login name is another's nickname, the note goes to
    // the former.
    if (!other)
        other = request.world.FindByNickname(addressee);
    uint32_t& zel = request.user.stats.zel;
    // Checked before the subtraction because zel is unsigned and would wrap below zero. A balance
    // of exactly kNotePostage passes and ends at 0. An unknown addressee costs nothing.
    if (!other || zel < kNotePostage) {
        request.user.Send(Packet(FromGame::Friends, FriendNews::NoteResult, kFailed));
        return true;
    }
    zel -= kNotePostage;
    MailEntry note;
    note.senderLoginName = request.user.info.loginName;
    note.senderNickname = request.user.info.nickname;
    note.text = text;
    note.sentAt = "today";
    // Keyed by the addressee's number, and the first note creates the list. DeliverMail looks
    // under the same key.
    request.world.mail[other->Number()].push_back(note);
    request.user.Send(Packet(FromGame::Friends, FriendNews::NoteResult, kDone, uint8_t{0}));
    return true;
}

bool OnMemo(const Request& request)
{
    const std::string name = request.in.ReadString();
    const std::string memo = request.in.ReadString();
    if (request.in.Failed())
        return false;
    // Only a login name is looked up here, without OnNote's second try by nickname. Each side has
    // a memo of its own on the shared record, so writing one leaves the other side's alone.
    Friendship* friendship = FindFriendship(request.world, request.user, request.world.FindByLoginName(name));
    if (!friendship) {
        request.user.Send(Packet(FromGame::Friends, FriendNews::MemoResult, kFailed));
        return true;
    }
    (friendship->asker == &request.user ? friendship->askerMemo : friendship->askedMemo) = memo;
    request.user.Send(Packet(FromGame::Friends, FriendNews::MemoResult, kDone, name, memo));
    return true;
}

bool OnInvite(const Request& request)
{
    const UserNumber number = request.in.ReadU32();
    if (request.in.Failed())
        return false;
    const auto invited = std::ranges::find(request.world.users, number, &User::Number);
    Room* room = request.user.room;
    // These cases end without an answer to the inviter. Users who invite themselves are caught
    // here too, as they are in a room already. The test for end() must stay first, since the later
    // ones read through the iterator.
    if (invited == request.world.users.end() || !room || invited->room || invited->channel != request.user.channel)
        return true;
    User& guest = *invited;
    if (!guest.IsRegular()) {
        guest.Send(Packet(FromGame::Invitation, room->settings.roomNumber, request.user.Number()));
        return true;
    }
    // The conditions are tested again when the timer fires, because in those two seconds the guest
    // may have entered a room or changed channel, or the last seat may have gone. The channel is
    // the inviter's at the time of the invitation.
    request.world.agenda.After(kInvitedGuestMs, [&guest, room, channel = request.user.channel] {
        if (!guest.room && guest.channel == channel && room->players.size() < room->settings.maxPlayers)
            JoinRoom(guest, *room);
    });
    return true;
}

// Notes and memos have no row of their own; they come in through AnswerNoteRequest.
constexpr RequestRow kRows[] = {
    {ToGame::InviteUser, Place::Room, OnInvite},
};

} // namespace

bool AnswerNoteRequest(FriendRequest wish, const Request& request)
{
    // Any wish but Note is read as a memo, so the caller must sort out the other kinds first.
    return wish == FriendRequest::Note ? OnNote(request) : OnMemo(request);
}

void DeliverMail(World& world, const User& user)
{
    const auto waiting = world.mail.find(user.Number());
    // A user without notes is sent no Mailbox packet at all.
    if (waiting == world.mail.end() || waiting->second.empty())
        return;
    const std::vector<MailEntry>& notes = waiting->second;
    user.Send(Packet(FromGame::Mailbox, static_cast<uint8_t>(std::min<size_t>(notes.size(), UINT8_MAX)), notes));
    // Erased only after the packet is built, since notes refers to the list inside this entry.
    // Erasing it is what keeps the notes from being delivered twice.
    world.mail.erase(waiting);
}

std::span<const RequestRow> NoteRequests()
{
    return kRows;
}

} // namespace stand_in
