/*
 * Maps a score to one prize, testing strokes first: an ace on a par four pays prizes[0], not
 * prizes[1].
 */
#include "round/scoring/hole_prizes.h"

ItemTypeId HoleScorePrize(const std::array<ItemTypeId, 6>& prizes, int overPar, int par)
{
    if (par + overPar == 1)
        return prizes[0];
    switch (overPar) {
    case -3: return prizes[1];
    case -2: return prizes[2];
    case -1: return prizes[3];
    case 0: return prizes[4];
    case 1: return prizes[5];
    default: return 0;
    }
}
