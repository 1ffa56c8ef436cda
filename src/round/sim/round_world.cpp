/*
 * Allocates a round's world and hands it over with its deleter.
 */
#include "round/sim/round_world.h"

OwnedSlot<RoundWorld> NewRoundWorld(RoundDocument& round)
{
    return OwnedSlot<RoundWorld>(new RoundWorld(&round), [](RoundWorld* world) { delete world; });
}
