/*
 * Hands out the objects given to Bind, or those of the round's World() before that.
 */
#include "round/shot/aid_world.h"

#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"

CCourseCollision& AidWorld::CollisionWorld() const
{
    return m_world ? *m_world : World().collision;
}

CClubSet& AidWorld::Clubs() const
{
    return m_clubs ? *m_clubs : World().clubs;
}
