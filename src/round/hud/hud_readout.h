// A readout of the round's screen that shows one round: it is made with that round, which outlives it, and reads it
// each frame.
#pragma once

#include "round/data/round_document.h"
#include "round/sim/round_world.h"
#include "round/widgets/hud_widget.h"

class CHudReadout : public CHudFont, protected HeldRound {
protected:
    explicit CHudReadout(RoundDocument& round) { TakeRound(round); }

    /// The player whose turn it is, if the round has one.
    PlayerRoundRecord* TurnPlayer() const { return Round().GetPlayer(Round().currentSlot); }
    /// The cup of the hole in play, if the round has such a hole.
    const HoleEntry* Cup() const { return Round().CurrentHole(); }
};
