// The Zel battle's running pot: what the current hole is worth, how it grew from carried holes, and what players who
// left have forfeited to the next winner.
#pragma once

#include <cstdint>

struct ZelBattlePot {
    static constexpr uint32_t kMaxMultiplier = 8;

    uint32_t currentPot = 0;    ///< Of the hole in play; each loser pays at most this.
    uint32_t potBase = 0;       ///< The pots added up since the last won hole.
    uint32_t potMultiplier = 1; ///< Doubles with every carried hole, up to `kMaxMultiplier`.
    uint32_t remainingPot = 0;  ///< What the holes of the order are still worth to the viewer.
    uint32_t forfeitPool = 0;   ///< Paid by leavers; goes to the next winner.
    uint8_t carryOverCount = 0; ///< Holes in a row whose pot carried over; 0 after a won hole.
};
