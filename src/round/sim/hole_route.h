// The hole's route: a line of points from the tee along the line of play to the pin, all at height 0. It gives the
// aim point for a club (where the circle of the club's carry around the ball crosses the route, or the pin) and the
// nearest fairway point for a ball that must be put back on the course.
//
// The round document owns it; the course fills it when a hole is set up, from the hole's "auto" paths in order, each
// followed by the pin. The route reads the ball and the ground from its world, the club's carry and the distance
// category from the club set, and the hole's par and pin from its round.
#pragma once

#include "base/math/vec3.h"

#include <string_view>
#include <vector>

class CCourseCollision;
class CClubSet;
class RoundDocument;

class CHoleRoute {
public:
    /// Classes of FindNearestPoint.
    enum NearestClass : int {
        kNothingNear = 0,
        kFairwayFound = 1,
        kNoGround = 2,   ///< The search met water or the end of the terrain.
        kInPlay = 3,     ///< The point lies on the tee, the fairway or the green already.
        kOutOfBounds = 4 ///< The found point is the shooter's last safe place.
    };
    static constexpr float kSearchRadius = 3200.0f;
    static constexpr float kMarchStep = 32.0f;
    static constexpr float kMarchEnd = 192.0f;

    /// The route of `round`'s holes, from the ball of its shooter.
    CHoleRoute(CCourseCollision& world, const CClubSet& clubs, RoundDocument& round);

    /// For the named club (an empty name: the club in hand) from the ball; height 0 on the route.
    Vec3 GetAimPoint(std::string_view club = {}) const;
    int FindNearestPoint(const Vec3& point);
    /// The fairway point of segment `index` nearest to the ball; the segment's end when it has none.
    Vec3 NearestFairwayOnSegment(size_t index) const;
    /// Where the circle of `radius` around the ball crosses segment `index`, as an offset from the ball in x and z.
    Vec3 CircleCrossing(size_t index, float radius) const;
    void Clear() { points.clear(); }

    std::vector<Vec3> points;
    Vec3 foundPoint;

private:
    CCourseCollision& m_world;
    const CClubSet& m_clubs;
    RoundDocument& m_round;
};
