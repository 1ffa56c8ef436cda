// The club set's view of the game state: the current player's accessories, the items table and the round's course
// record, read from CGameInfo at each question.
#pragma once

#include "round/sim/club_set.h"

class GameClubFacts final : public ClubGame {
public:
    float AccessoryYards(size_t slot) const override;
    std::optional<uint8_t> PowerRangeItemLevel() const override;
    std::optional<uint8_t> CourseDifficulty() const override;
};
