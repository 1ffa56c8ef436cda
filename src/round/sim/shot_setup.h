// The automatic player: for a player whom the round plays by itself, it chooses the club, the aim point and the power
// before the shot, grades the swing that it pretends to make, and learns from where the previous shot ended.
//
// The rules make one per round and call Prepare at the start of such a player's turn, then ClassifyShot when the
// swing is made, and CaptureBallState after the shot. It reads the ball and the ground from its world, the clubs from
// the club set, the wind, and the hole, the route and the shooter from its round. The shooter's "retry
// count" is the round record's `penaltyCount`.
#pragma once

#include "base/math/vec3.h"

#include <cstdint>

class CCourseCollision;
class CClubSet;
class CWind;
class RoundDocument;

class CShotSetup {
public:
    /// What the last shot left behind.
    enum Situation : int {
        kFresh = 0,     ///< The first shot, or the last one left the ball unplayable.
        kHitObject = 1, ///< It touched a course object.
        kWater = 2,     ///< It went into a river or a pond.
        kSea = 3,       ///< It went into the sea; the next shot is played from where it started.
        kOrdinary = 4,
    };
    static constexpr uint8_t kHighestRaise = 12;

    /// For the shots of `round`, whose hole and route it aims at.
    CShotSetup(CCourseCollision& world, CClubSet& clubs, const CWind& wind, RoundDocument& round);

    /// Chooses the club, the aim point and the power; may set the ball's side and back spin.
    void Prepare(RoundDocument& round);
    /// Writes the pretended swing's marks and grade into the document.
    void ClassifyShot(RoundDocument& round) const;
    /// After a shot that recorded samples.
    void CaptureBallState();
    /// The ground normals along the straight line to the pin, one a yard.
    Vec3 GetPuttSlope() const;

    Vec3 aimPoint;
    Vec3 capturedPosition;
    float aimAngle = 0; ///< From +z, as the wind's directions.
    float power = 1.0f; ///< The share of the club's full distance.
    int clubIndex = 0;
    int situation = kFresh;
    float sideSpinCopy = 0;
    float backSpinCopy = 0;

private:
    void ReAim(bool putterAtFullLength = false);
    void RaiseClub(int by, uint8_t highest = kHighestRaise);
    void FullSearch();
    bool HasGround(const Vec3& point);
    void FinalAim(RoundDocument& round);
    void CheckObstacles(const Vec3& direction, uint8_t retries);
    Vec3 Pin() const;

    CCourseCollision& m_world;
    RoundDocument& m_round;
    CClubSet& m_clubs;
    const CWind& m_wind;
    float m_lieFactor = 1.0f;
};
