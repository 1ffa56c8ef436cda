// The club set, ball and wind of a round's world as a round's first hole finds them, whatever a test struck before.
#pragma once

#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"

inline void ResetShotWorld(RoundWorld& world)
{
    CClubSet& clubs = world.clubs;
    clubs.SelectClub(0);
    clubs.lowestIndex = clubs.previousIndex = 0;
    clubs.SetPowerShot(false);
    clubs.distanceCategory = 4;
    clubs.changeFlags = 0;
    clubs.longPutt = 0;
    clubs.powerRange = clubs.paddedPowerRange = clubs.powerShotExtra = 0;
    world.ball.ResetShot({});
    world.wind.SetFromVector({});
}
