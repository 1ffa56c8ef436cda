/*
 * Carries a room from the request for equipment to the moment its players may play, and takes them
 * out again afterwards. Preparing creates the round that the room shares; the last awaited
 * equipment then sends the records and rules and sets timers that load the guests step by step.
 * From there the round's `out` set decides who is still told anything: leaving, ending and kicking
 * all add to it, while the player stays in the room's list until coming back from the round.
 * Thirty-player modes branch off to the field's own functions at the start, on leaving and on
 * return.
 */
#include "devkit/server/round/round_start.h"

#include "devkit/server/round/round_modes.h"
#include "devkit/server/round/round_watch.h"

#include "devkit/server/world/actions.h"
#include "devkit/server/world/records.h"
#include "gamedata/records/turn_relays.h"

#include <algorithm>

namespace stand_in {
namespace {

/// A guest's loading, as if it had a client: a step of ten per cent this often.
constexpr uint32_t kGuestStepMs = 400;
// Progress counts from 1 to this, so a guest is loaded after 10 steps of 400 ms, 4 seconds in all.
constexpr uint8_t kLoaded = 10;

bool InRound(const User& player)
{
    return player.room && player.room->round && !player.room->round->out.contains(&player);
}

// Guests are never waited for, so a room of guests alone passes at once.
bool AllRealPlayersEquipped(const Room& room)
{
    return std::all_of(room.players.begin(), room.players.end(), [&](const User* player) {
        return player->IsRegular() || room.round->equipped.contains(player);
    });
}

/// To everybody of the round but the player.
void SendToOthers(const User& player, const CPacketWriter& packet)
{
    for (const User* other : player.room->players)
        if (other != &player && !player.room->round->out.contains(other))
            other->Send(packet);
}

void ReportGuestLoading(World& world, const std::weak_ptr<RoundInPlay>& weak, User& guest, uint8_t progress)
{
    // The agenda holds the round only weakly, so a pending step does not keep an ended round
    // alive. Comparing it with the room's present round also stops a step left over from an
    // earlier round from loading the guest into the next one.
    world.agenda.After(kGuestStepMs, [&world, weak, &guest, progress] {
        const std::shared_ptr<RoundInPlay> round = weak.lock();
        if (!round || guest.room == nullptr || guest.room->round != round)
            return;
        RelayLoading(guest, progress);
        if (progress < kLoaded)
            ReportGuestLoading(world, weak, guest, progress + 1);
        else if (round->loaded.insert(&guest).second)
            StartHoleIfReady(world, *guest.room);
    });
}

/// The players' full records, then the rules; the guests begin to load.
void StartRound(World& world, Room& room)
{
    RoundInPlay& round = *room.round;
    round.started = true;

    CPacketWriter records = Packet(FromGame::PlayerRecords, uint8_t{0}, static_cast<uint8_t>(room.players.size()));
    for (const User* player : room.players)
        WriteFields(records, FullRecord(*player));
    room.Send(records);
    AnnouncePairs(room);
    room.Send(RoundStart(room.settings, round.turns));
    // This puts the regulars into `out`, so the loop below starts no loading for them in these
    // modes.
    if (IsTournamentMode(room.settings.mode))
        StartField(world, room);

    for (User* player : room.players)
        if (player->IsRegular() && !round.out.contains(player))
            ReportGuestLoading(world, room.round, *player, 1);
}

} // namespace

void PrepareRound(World& world, Room& room)
{
    // The seed depends on the room number alone: room 0 seeds with 1 each time, so its sequence
    // starts the same in every round.
    room.round = std::make_shared<RoundInPlay>(room.settings.roomNumber + 1u);
    room.round->room = &room;
    MarkPlaying(room, true);
    room.Send(Packet(FromGame::RoundPreparing, uint32_t{room.settings.roomNumber}));
    if (AllRealPlayersEquipped(room))
        StartRound(world, room);
}

void TakeRoundEquipment(World& world, User& player)
{
    Room* room = player.room;
    // Equipment that arrives after the start is ignored; otherwise the full check would pass again
    // and start the round twice.
    if (!room || !room->round || room->round->started)
        return;
    room->round->equipped.insert(&player);
    if (AllRealPlayersEquipped(*room))
        StartRound(world, *room);
}

void RelayLoading(const User& player, uint8_t progress)
{
    if (InRound(player) && !IsTournamentMode(player.room->settings.mode))
        SendToOthers(player,
                     Packet(FromGame::PeerLoading, PeerLoadingRelay{.player = player.Number(), .progress = progress}));
}

void MarkLoaded(User& player)
{
    if (InRound(player))
        player.room->round->loaded.insert(&player);
}

void KeepHole(User& player, uint8_t hole, const KnownHole& known)
{
    if (InRound(player))
        player.room->round->holes[hole] = known;
}

void LeaveRound(User& player)
{
    if (!InRound(player))
        return;
    SendToOthers(player, Packet(FromGame::PlayerLeftRound, player.Number()));
    // Marked before the field hears of it, so that the status it sends to the round no longer goes
    // to the leaver. A second call stops at the check above.
    player.room->round->out.insert(&player);
    if (IsTournamentMode(player.room->settings.mode))
        FieldPlayerLeft(*player.room, player);
}

void EndRound(Room& room)
{
    for (User* player : room.players) {
        if (!player->IsRegular() && !room.round->out.contains(player)) {
            room.round->out.insert(player);
            player->Send(Packet(FromGame::RoomLeft));
        }
    }
}

void KickFromRound(Room& room, uint16_t reason)
{
    for (User* player : room.players) {
        if (!player->IsRegular() && !room.round->out.contains(player)) {
            room.round->out.insert(player);
            player->Send(Packet(FromGame::Banished, reason));
        }
    }
}

void ComeBackFromRound(User& player)
{
    StopWatching(player);
    Room* room = player.room;
    if (!room || !room->round)
        return;
    RoundInPlay& round = *room->round;
    // Whoever left, or was let go by `EndRound` or `KickFromRound`, gives up the seat here.
    if (round.out.contains(&player)) {
        LeaveRoom(player);
        return;
    }
    if (IsTournamentMode(room->settings.mode))
        return FieldPlayerBack(*room, player);
    // After the game end the players stay in the room, which is free for the next round once they are all back.
    if (round.play.step != RoundPlay::Step::Over)
        return;
    // The insertion succeeds once per player, so a repeated return sends no second set of results.
    if (round.play.back.insert(&player).second)
        player.Send(RoundResultsFor(*room, player)); // the lobby's results of the round
    // Guests and those who left hold nothing up: with one guest, one leaver and two real players,
    // the room is free when the second of the two is back.
    if (!std::all_of(room->players.begin(), room->players.end(), [&](const User* other) {
            return other->IsRegular() || round.out.contains(other) || round.play.back.contains(other);
        }))
        return;
    MarkPlaying(*room, false);
    // Back in the room everybody is unready, as the clients show it; the guests get ready for the next round at once.
    for (User* other : room->players)
        if (other->IsRegular())
            SetReady(*other, true);
}

} // namespace stand_in
