// What a round's shots play in: the ball, the course's collision, the club set and the wind. One is made with each
// round's document and goes with it, so nothing of a round's shots outlives the round; a test or a second world
// makes its own.
#pragma once

#include "base/object.h"
#include "round/data/round_document.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"

#include <cassert>

struct RoundWorld {
    /// The clubs and the wind read `round`'s shooter and hole; a world without a round has neither.
    explicit RoundWorld(RoundDocument* round = nullptr) : clubs(&collision, round), wind(&collision, round) {}
    RoundWorld(const RoundWorld&) = delete;
    RoundWorld& operator=(const RoundWorld&) = delete;

    CBallState ball;
    CCourseCollision collision{ball};
    CClubSet clubs;
    CWind wind;

    /// The references through which this world's shots are simulated.
    ShotWorld Shot() { return {ball, collision}; }
};

/// The world of a round, which must have one.
inline RoundWorld& WorldOf(const RoundDocument& round)
{
    assert(round.world);
    return *round.world;
}

/// A new world for the document's `world` slot.
OwnedSlot<RoundWorld> NewRoundWorld(RoundDocument& round);

/// The round that a piece of round code plays in, handed to it rather than asked for: an actor takes its task's
/// document when it is made ready, and a test hands it a round of its own.
class HeldRound {
public:
    void TakeRound(RoundDocument& round) { m_round = &round; }
    /// Takes the document if it is a round; false, and no change, if it is none.
    bool TakeRoundOf(IObject* document)
    {
        auto* round = dynamic_cast<RoundDocument*>(document);
        if (round)
            m_round = round;
        return round != nullptr;
    }
    /// Null before a round is handed over.
    RoundDocument* FindRound() const { return m_round; }
    /// Null without a round, or while it has no world.
    RoundWorld* FindWorld() const { return m_round ? m_round->world.get() : nullptr; }

protected:
    /// The round, which must have been handed over.
    RoundDocument& Round() const
    {
        assert(m_round);
        return *m_round;
    }
    /// What the round's shots play in, which must exist.
    RoundWorld& World() const
    {
        RoundWorld* world = FindWorld();
        assert(world);
        return *world;
    }

private:
    RoundDocument* m_round = nullptr;
};
