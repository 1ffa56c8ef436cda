/*
 * Plans what the regulars do as delayed steps on the world's agenda. Each step is a lambda that
 * runs a second or two later, when players may have moved on, so those that depend on a room or
 * channel check it again first. The lambdas hold users by reference, so a User must keep its
 * address while a step is pending.
 */
#include "devkit/server/world/regulars.h"

#include "base/format.h"
#include "devkit/server/world/actions.h"

#include <algorithm>

namespace stand_in {
namespace {

constexpr uint32_t kTypingMs = 1'000;
constexpr uint32_t kGuestArrivalMs = 2'000;
// Counts from joining, as the greeting's delay does: a guest speaks at 1000 ms and is ready at
// 2000 ms.
constexpr uint32_t kGettingReadyMs = 2'000;

// A null room asks for a regular who sits in no room. The first match in the channel's order wins.
User* FindRegular(const Channel& channel, const Room* room)
{
    const auto found = std::find_if(channel.users.begin(), channel.users.end(),
                                    [room](const User* user) { return user->IsRegular() && user->room == room; });
    return found == channel.users.end() ? nullptr : *found;
}

void GreetHost(World& world, User& guest, User& host)
{
    world.agenda.After(kTypingMs, [&guest, &host] {
        // Words for one player are whispered: the others in the room or the channel do not hear them.
        if (guest.room && guest.room == host.room)
            Whisper(guest, host, FormatText("Hi %s! Room for one more?", host.info.nickname.View()));
    });
    world.agenda.After(kGettingReadyMs, [&guest] {
        if (!guest.room)
            return;
        SetReady(guest, true);
        // The client locks a room in which everybody is ready. On the ladder nobody can be sent out.
        if (guest.room->settings.mode != GameMode::Ladder)
            Say(guest, "Ready! To change the room now, send me out with the red cross.");
    });
}

} // namespace

void Welcome(World& world, User& newcomer)
{
    world.agenda.After(kTypingMs, [&newcomer, channel = newcomer.channel, inRoom = newcomer.room != nullptr] {
        // The room itself is not compared, so a newcomer who has changed rooms is greeted by a
        // regular in the new one.
        if (newcomer.channel != channel || inRoom != (newcomer.room != nullptr))
            return;
        if (const User* regular = FindRegular(*channel, newcomer.room)) {
            Whisper(*regular, newcomer,
                    FormatText(inRoom ? "Welcome, %s! Have a seat." : "Hello %s! Open a room and I will join you.",
                               newcomer.info.nickname.View()));
        }
    });
}

void SendForGuests(World& world, User& host, int count)
{
    if (count <= 0)
        return;
    world.agenda.After(kGuestArrivalMs, [&world, &host, count, room = host.room] {
        if (!host.IsMaster() || host.room != room || host.room->IsFull())
            return;
        if (User* guest = FindRegular(*host.channel, nullptr)) {
            JoinRoom(*guest, *host.room);
            GreetHost(world, *guest, host);
            // Each arrival plans the next: a count of 3 brings guests at 2000, 4000 and 6000 ms.
            // The chain ends early when the check above fails or no regular is free.
            SendForGuests(world, host, count - 1);
        }
    });
}

User* FindGuest(const Room& room)
{
    const auto found = std::find_if(room.players.begin(), room.players.end(), std::mem_fn(&User::isGuest));
    return found == room.players.end() ? nullptr : *found;
}

void AnswerWhisper(World& world, User& regular, User& sender)
{
    world.agenda.After(kTypingMs, [&regular, &sender] { Whisper(regular, sender, "Shh, I am lining up a putt!"); });
}

} // namespace stand_in
