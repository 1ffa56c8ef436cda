// The collision world and club set that an aiming aid reads: those of the round that it plays in, unless a test or a
// second world binds others.
#pragma once

#include "round/sim/round_world.h"

class CClubSet;
class CCourseCollision;

class AidWorld : public HeldRound {
public:
    void Bind(CCourseCollision& world, CClubSet& clubs)
    {
        m_world = &world;
        m_clubs = &clubs;
    }

protected:
    CCourseCollision& CollisionWorld() const;
    CClubSet& Clubs() const;

private:
    CCourseCollision* m_world = nullptr;
    CClubSet* m_clubs = nullptr;
};
