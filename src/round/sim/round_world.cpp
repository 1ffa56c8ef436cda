#include "round/sim/round_world.h"

OwnedSlot<RoundWorld> NewRoundWorld()
{
    return OwnedSlot<RoundWorld>(new RoundWorld, [](RoundWorld* world) { delete world; });
}
