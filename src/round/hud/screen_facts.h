// What the round's screen reads of its round, in each of its steps; the neutral answer without one.
#pragma once

#include "round/data/round_document.h"

#include <cstdint>

namespace screen_facts {

constexpr float kHalfTurn = 3.14159265f;
constexpr float kDegrees = kHalfTurn / 180.0f;
constexpr float kTurn = 2 * kHalfTurn;

inline uint32_t Phase(const RoundDocument* round)
{
    return round ? round->phase : RoundDocument::kOrdinaryPhase;
}

inline GameMode Mode(const RoundDocument* round)
{
    return round ? round->gameMode : GameMode::Stroke;
}

inline const PlayerRoundRecord* CurrentPlayer(RoundDocument* round)
{
    return round ? round->GetPlayer(round->currentSlot) : nullptr;
}

} // namespace screen_facts
