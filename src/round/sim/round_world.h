// What a round's shots play in: the ball, the course's collision, the club set and the wind. One is made with each
// round's document and goes with it, so nothing of a round's shots outlives the round; a test or a second world
// makes its own.
#pragma once

#include "round/data/round_document.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"

#include <cassert>

struct RoundWorld {
    RoundWorld() = default;
    RoundWorld(const RoundWorld&) = delete;
    RoundWorld& operator=(const RoundWorld&) = delete;

    CBallState ball;
    CCourseCollision collision{ball};
    CClubSet clubs{&collision};
    CWind wind{&collision};

    /// The references through which this world's shots are simulated.
    ShotWorld Shot() { return {ball, collision}; }
};

/// A new world for a document's `world` slot.
OwnedSlot<RoundWorld> NewRoundWorld();

/// The running round's world; null outside a round or before its document has one.
inline RoundWorld* FindRoundWorld()
{
    RoundDocument* round = CurrentRound();
    return round ? round->world.get() : nullptr;
}

/// The running round's world, which must exist: round code runs only while its document lives.
inline RoundWorld& CurrentWorld()
{
    RoundWorld* world = FindRoundWorld();
    assert(world);
    return *world;
}
