// Observers of a round in play: one who asks to watch a room gets its round as the lobby shows it (161) and the
// players learn of them (161); the turn holder's client then tells how everybody stands (142), which the observers get
// as a snapshot (162), made up by the server while a guest holds the turn. An observer may follow another player
// (104, answered with 121).
#pragma once

#include "devkit/server/world/world.h"

namespace stand_in {

/// False when the channel has no such room with a round to watch: the observer is told (161 {10}).
bool WatchRound(User& watcher, uint8_t roomNumber);
/// The turn holder's account of everybody's standing, for the observers.
bool RelayStanding(const User& player, CPacketReader& standing);
/// The observer follows another of the round's players.
bool FollowPlayer(User& watcher, CPacketReader& request);
/// The observer is back from the round, or gone.
void StopWatching(User& watcher);

} // namespace stand_in
