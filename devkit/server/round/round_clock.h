// The shot clock of a room that has one: a turn holder who has not struck when it runs out loses the stroke, and the
// turn passes (packet 40). Three time-outs on one hole, or three holes given up in a round, send the player out of
// the round with the reason (packet 88).
#pragma once

#include "devkit/server/world/world.h"

namespace stand_in {

/// Starts the clock of the turn just named, in a room with a shot time; a guest's turn has none.
void StartShotClock(World& world, Room& room);
/// The hole's opening was shown to the player: the first turn's clock starts once its holder has seen it.
void OpeningSeenBy(World& world, const User& player);
/// Once a shot has been seen out: who has given up as many holes as the round allows leaves it.
void SendOutQuitters(Room& room);

} // namespace stand_in
