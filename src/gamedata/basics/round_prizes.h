// The items that a player of a round can win, as the round's record of the player keeps them.
#pragma once

#include "gamedata/basics/item_id.h"

#include <array>
#include <cstdint>

struct RoundPrizes {
    /// For a hole in one; three, two and one under par; par; one over.
    using ScorePrizes = std::array<ItemTypeId, 6>;

    ScorePrizes prizeItems{};
    std::array<ItemTypeId, 16> extraValues{}; ///< Won by a shot, and announced after the hole.
    uint8_t extraCount = 0;
};
