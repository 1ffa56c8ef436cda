/*
 * Lets users look on at a round they do not play in. WatchRound ties watcher and round together
 * from both sides: the watcher holds a weak reference to the round, and the round holds plain
 * pointers to its watchers. RelayStanding then feeds those watchers with what the turn holder
 * reports, and FollowPlayer notes whom a watcher has chosen. StopWatching undoes both entries in
 * the round, and must run before a watcher's User goes away, or the round would send through a
 * dangling pointer.
 */
#include "devkit/server/round/round_watch.h"

#include "devkit/server/round/round_start.h"
#include "devkit/server/world/records.h"
#include "gamedata/records/room_records.h"
#include "gamedata/records/round_rules.h"
#include "gamedata/records/turn_relays.h"
#include "platform/clock.h"

#include <algorithm>

namespace stand_in {
namespace {

constexpr uint8_t kNothingToWatch = 10, kWatching = 0;
constexpr size_t kStandingSize = 167;
constexpr uint8_t kMostShown = 4;

// Gives null unless the round has started and is not over, so callers may use room->round without
// another check. RoundToWatch relies on this too, as the seeds and hole order it copies are filled
// at the round's start.
Room* FindRoundToWatch(const User& watcher, uint8_t roomNumber)
{
    if (!watcher.channel)
        return nullptr;
    Room* room = watcher.channel->FindRoom(roomNumber);
    if (!room || !room->round || !room->round->started || room->round->play.step == RoundPlay::Step::Over)
        return nullptr;
    return room;
}

/// The round as the lobby shows it to one who watches: the room, its players with their records, the rules and the
/// holes to be played.
CPacketWriter RoundToWatch(const Room& room, const User& watcher)
{
    const RoundInPlay& round = *room.round;
    std::vector<const User*> shown;
    for (const User* player : room.players)
        if (!round.out.contains(player) && shown.size() < kMostShown)
            shown.push_back(player);
    const LobbyRoomEntry& rules = room.settings;
    CPacketWriter packet = Packet(FromGame::WatchResult, kWatching,
                                  WatchedRoundHead{.room = RoomEntry(room, watcher), .playerCount = Count(shown)});
    for (const User* player : shown)
        WriteFields(packet, WatchedPlayer{.entry = PlayerEntry(*player), .record = FullRecord(*player)});
    WriteFields(packet, RulesOf(rules));
    // The hole count is held between 1 and 18, the size of the seed and order arrays, so the loop
    // stays within them whatever the settings say.
    for (size_t entry = 0; entry < std::clamp<size_t>(rules.holeCount, 1, kCourseHoles); ++entry)
        WriteFields(packet, PlannedHole{.seed = round.turns.seeds[entry], .number = round.turns.holeOrder[entry]});
    WriteFields(packet, uint8_t{0});
    return packet;
}

/// The snapshot's head: weather, wind, the server's clock and the turn holder, then the standings that follow.
CPacketWriter Snapshot(const Room& room, uint8_t count)
{
    const RoundInPlay& round = *room.round;
    const uint8_t strength = static_cast<uint8_t>(std::max(round.turns.wind.strength - 1, 0));
    // Turns radians back into the byte that WindBeforeTurn works with: pi becomes 127 after the
    // fraction is cut. A full circle would give 255, which the remainder folds to 0, the same
    // direction.
    const auto direction = static_cast<uint8_t>(round.turns.wind.direction * 127.5f / 3.14159265f) % 255;
    const UserNumber current = round.play.shooter ? round.play.shooter->Number() : kNoUser;
    const WatchSnapshotHead head{.windStrength = strength,
                                 .windDirection = static_cast<uint8_t>(direction),
                                 .serverTimeMs = static_cast<uint32_t>(Clock::NowMs()),
                                 .current = current};
    return Packet(FromGame::WatchSync, head, count);
}

} // namespace

bool WatchRound(User& watcher, uint8_t roomNumber)
{
    Room* room = FindRoundToWatch(watcher, roomNumber);
    // Somebody who sits in a room or still watches a live round is refused as well. A round that
    // has been destroyed leaves the weak reference expired, so it does not stand in the way of
    // watching another.
    if (!room || watcher.room || !watcher.watching.expired()) {
        watcher.Send(Packet(FromGame::WatchResult, kNothingToWatch));
        return false;
    }
    watcher.watching = room->round;
    room->round->watchers.push_back(&watcher);
    watcher.Send(RoundToWatch(*room, watcher));
    const CPacketWriter arrival = Packet(FromGame::WatchResult, PlayerEntry(watcher));
    for (const User* player : room->players)
        if (!room->round->out.contains(player))
            player->Send(arrival);
    // A guest has no client to tell how the round stands: the server does, with no standings.
    const User* holder = room->round->play.shooter;
    if (!holder || holder->IsRegular())
        watcher.Send(Snapshot(*room, 0));
    return true;
}

bool RelayStanding(const User& player, CPacketReader& standing)
{
    const uint8_t count = standing.ReadU8();
    // The length follows from the count: 2 standings need 334 bytes, and a shorter report fails
    // below. This is checked before the turn, so a cut report gives false whoever sent it.
    const ByteSpan records = standing.ReadBytes(size_t{count} * kStandingSize);
    if (standing.Failed())
        return false;
    const Room* room = player.room;
    if (!room || !room->round || room->round->play.shooter != &player)
        return true; // only the turn holder speaks for the round
    CPacketWriter snapshot = Snapshot(*room, count);
    // The records go on as raw bytes, unread by the server; just the head in front of them is its
    // own.
    WriteFields(snapshot, Bytes(records.begin(), records.end()));
    for (const User* watcher : room->round->watchers)
        watcher->Send(snapshot);
    return true;
}

bool FollowPlayer(User& watcher, CPacketReader& request)
{
    const UserNumber id = request.ReadU32();
    // The lock keeps the round alive until the function returns, and gives null if the round is
    // gone or the user watches none.
    const std::shared_ptr<RoundInPlay> round = watcher.watching.lock();
    if (request.Failed() || !round)
        return false;
    const Room& room = *round->room;
    const auto found = std::find_if(room.players.begin(), room.players.end(),
                                    [id](const User* player) { return player->Number() == id; });
    if (found == room.players.end() || room.round->out.contains(*found))
        return false;
    // A later choice replaces the earlier one, as there is one entry for each watcher.
    room.round->play.followed[&watcher] = *found;
    watcher.Send(Packet(FromGame::FollowedPlayer, id));
    return true;
}

void StopWatching(User& watcher)
{
    // Emptying the reference first makes a second call harmless: it finds nothing to lock and
    // leaves the round alone.
    if (const std::shared_ptr<RoundInPlay> round = std::exchange(watcher.watching, {}).lock()) {
        std::erase(round->watchers, &watcher);
        round->play.followed.erase(&watcher);
    }
}

} // namespace stand_in
