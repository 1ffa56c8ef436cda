// The prize that a finished hole's score earns: one item per result, the hole in one above the others.
#pragma once

#include "gamedata/basics/item_id.h"

#include <array>

/// `prizes` in the order hole in one, three under par, two under, one under, par, one over; `overPar` is the
/// hole's strokes less its par. 0 for a score without a prize.
ItemTypeId HoleScorePrize(const std::array<ItemTypeId, 6>& prizes, int overPar, int par);
