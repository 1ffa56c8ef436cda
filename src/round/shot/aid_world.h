// The collision world and club set that an aiming aid reads: the round's own, unless a test or a second world binds
// others.
#pragma once

class CClubSet;
class CCourseCollision;

class AidWorld {
public:
    void Bind(CCourseCollision& world, CClubSet& clubs)
    {
        m_world = &world;
        m_clubs = &clubs;
    }

protected:
    CCourseCollision& World() const;
    CClubSet& Clubs() const;

private:
    CCourseCollision* m_world = nullptr;
    CClubSet* m_clubs = nullptr;
};
