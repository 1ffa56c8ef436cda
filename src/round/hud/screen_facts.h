// What the round's screen reads of the round in play, in each of its steps.
#pragma once

#include "round/data/round_document.h"

#include <cstdint>

namespace screen_facts {

constexpr float kHalfTurn = 3.14159265f;
constexpr float kDegrees = kHalfTurn / 180.0f;
constexpr float kTurn = 2 * kHalfTurn;

inline uint32_t Phase()
{
    const RoundDocument* round = CurrentRound();
    return round ? round->phase : RoundDocument::kOrdinaryPhase;
}

inline GameMode Mode()
{
    const RoundDocument* round = CurrentRound();
    return round ? round->gameMode : GameMode::Stroke;
}

inline const PlayerRoundRecord* CurrentPlayer()
{
    RoundDocument* round = CurrentRound();
    return round ? round->GetPlayer(round->currentSlot) : nullptr;
}

} // namespace screen_facts
