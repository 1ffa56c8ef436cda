// A round document with a world of its own, as the golf document has one, for tests of the code that plays in it.
#pragma once

#include "round/sim/round_world.h"

struct TestRound : RoundDocument {
    TestRound() { world = NewRoundWorld(*this); }
    /// Played in the test's game state.
    explicit TestRound(CGameInfo& game) : TestRound() { TakeGame(game); }
};
