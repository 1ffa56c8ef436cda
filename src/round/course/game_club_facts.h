// The club set's view of the game state: the current player's accessories, the items table and the round's course
// record, read from the game state at each question.
#pragma once

#include "round/sim/club_set.h"

class CGameInfo;

/// What the club set of `round` reads of `game`; without a round, the room's slots as they stand. Without a game
/// state, no accessory, item or course is known.
class GameClubFacts final : public ClubGame {
public:
    GameClubFacts(const CGameInfo* game, const RoundDocument* round) : m_game(game), m_round(round) {}

    float AccessoryYards(size_t slot) const override;
    std::optional<uint8_t> PowerRangeItemLevel() const override;
    std::optional<uint8_t> CourseDifficulty() const override;

private:
    const CGameInfo* m_game;
    const RoundDocument* m_round;
};
