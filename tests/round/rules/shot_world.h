// The club set, ball and wind live for the process: a test of the rule starts them as a round's first hole finds
// them, whatever the tests before it struck.
#pragma once

#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"

inline void ResetShotWorld()
{
    CClubSet& clubs = CurrentWorld().clubs;
    clubs.SelectClub(0);
    clubs.lowestIndex = clubs.previousIndex = 0;
    clubs.SetPowerShot(false);
    clubs.distanceCategory = 4;
    clubs.changeFlags = 0;
    clubs.longPutt = 0;
    clubs.powerRange = clubs.paddedPowerRange = clubs.powerShotExtra = 0;
    CurrentWorld().ball.ResetShot({});
    CurrentWorld().wind.SetFromVector({});
}
