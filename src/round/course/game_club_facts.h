// The club set's view of the game state: the current player's accessories, the items table and the round's course
// record, read from CGameInfo at each question.
#pragma once

#include "round/sim/club_set.h"

/// What the club set of `round` reads of the game state; without a round, the room's slots as they stand.
class GameClubFacts final : public ClubGame {
public:
    explicit GameClubFacts(const RoundDocument* round) : m_round(round) {}

    float AccessoryYards(size_t slot) const override;
    std::optional<uint8_t> PowerRangeItemLevel() const override;
    std::optional<uint8_t> CourseDifficulty() const override;

private:
    const RoundDocument* m_round;
};
