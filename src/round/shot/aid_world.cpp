#include "round/shot/aid_world.h"

#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"

CCourseCollision& AidWorld::World() const
{
    return m_world ? *m_world : CCourseCollision::Instance();
}

CClubSet& AidWorld::Clubs() const
{
    return m_clubs ? *m_clubs : CClubSet::Instance();
}
