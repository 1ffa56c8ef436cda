// The round's one wind: a strength and a direction, the local zones of a hole, the course cannon that replaces the
// wind while it fires, and the shooter's wind items. Everything that moves with the wind asks it: the flight, the
// movers, the scenery, the shot set-up.
//
// Directions turn about the vertical: a direction of 0 blows towards +z, and the wind vector is
// strength x (-sin d, 0, cos d). A direction byte d of a packet or of chance is d x pi / 127.5 (0 to 254).
//
// The wind reads its round for the phase and the shooter's item, and sets the seed of the
// world that it was made for. The facts that only higher code knows (whether this hole draws a wind of its own, the
// course kind, the hole's value) the caller hands to LoadZones and LoadSorvelCannon. The indicator, its spin and yaw,
// and what the cannon plays and shows belong to round/course: it hears the cannon through the world's listener.
#pragma once

#include "base/math/matrix43.h"
#include "round/sim/movers.h"

#include <cstdint>
#include <vector>

class CCourseCollision;
class RoundDocument;
struct PlayerRoundRecord;
class HoleLayout;

/// One wind zone: inside its box its own wind replaces the global one.
struct WindZone {
    enum Mode : uint8_t { kAdd = 0, kMultiply = 1, kSubtract = 2, kSet = 3 };

    int32_t index = 0; ///< Its place in the zone array.
    BoundingBox box;
    Vec3 wind;
    uint8_t mode = kAdd;
    float value = 0;   ///< The name's strength number; 0 when it has none.
    float yaw = 0;     ///< Degrees.
    float pitch = 0;   ///< Degrees.
    int32_t link = -1; ///< An overlapping zone to blend with.
};

class CWind : public IShotWind {
public:
    static constexpr uint8_t kRandomByte = 255;
    static constexpr uint32_t kUnitWindItem = 0x18000006;    ///< The wind blows with strength 1.
    static constexpr uint32_t kReverseWindItem = 0x18000016; ///< The wind blows the other way.
    static constexpr float kNoCannon = -1.0f;

    /// `world` takes the seed of an absolute wind and tells its listener about the cannon; it may be null. `round`
    /// gives the shooter, whose item may turn the wind, and the phase; without one there are neither.
    explicit CWind(CCourseCollision* world = nullptr, RoundDocument* round = nullptr);
    virtual ~CWind();
    CWind(const CWind&) = delete;
    CWind& operator=(const CWind&) = delete;

    /// The three bytes of a wind packet. 255 asks for chance; absolute gives strength 1 to 9 (a byte above 8 counts
    /// as 8), relative steps from the current wind.
    void SetWind(uint8_t strength, uint8_t direction, bool absolute);
    /// Any strength; the zones keep their directions and take their strengths anew.
    void SetStrength(float strength);
    void SetDirection(float radians);
    void SetFromVector(const Vec3& wind);

    /// Zero while disabled; the cannon's while it fires; then the shooter's item.
    Vec3 GetVector() const;
    float GetStrength() const override;
    float GetDirection() const;
    /// The wind at a point: the zones, the cannon and (while the round has players) the shooter's item.
    Vec3 GetWindAt(const Vec3& point) const override;
    bool IsInZone(const Vec3& point) const;

    /// Draws a random wind when `randomWind` (offline, or a practice the server does not blow), then rebuilds the
    /// zones from the hole's areas of type 4 that the course kind keeps (the high four bits of the course record's
    /// flag byte: 0 "normal" only, 1 all but "hard", 2 all but "easy", 3 and above all).
    void LoadZones(const HoleLayout& hole, uint8_t courseKind, bool randomWind);
    /// Appends a zone from an area's box and name: [operator] value yaw pitch word.
    void ParseZone(const BoundingBox& box, std::string_view name, uint8_t courseKind);
    /// The first area whose name holds "sorvelcannon" (in any case) is the cannon: "*fx file x y z" gives its
    /// angles, and its strength is 6 plus the low two bits of the hole's value. Stops the cannon in any case.
    void LoadSorvelCannon(const HoleLayout& hole, uint32_t holeValue);

    bool HasCannon() const override { return m_cannonStrength > 0; }
    void SetCannonLaser(bool firing) override;
    void SetCannonCharge(bool on) override;

    bool enabled = true; ///< While false no wind blows.

    float Strength() const { return m_strength; }
    float Direction() const { return m_direction; }
    const Vec3& WindVector() const { return m_vector; }
    const std::vector<WindZone>& Zones() const { return m_zones; }
    float CannonStrength() const { return m_cannonStrength; }
    float CannonDirection() const { return m_cannonDirection; }
    const Vec3& CannonVector() const { return m_cannonVector; }
    const Matrix43& CannonTransform() const { return m_cannonTransform; }
    bool CannonFiring() const { return m_cannonFiring; }
    bool CannonCharging() const { return m_cannonCharging; }
    /// Raised by each absolute wind, which starts the indicator's arrow afresh.
    uint32_t AbsoluteWinds() const { return m_absoluteWinds; }

private:
    void RebuildVector();
    Vec3 ApplyItem(Vec3 wind) const;
    ICourseListener* Listener() const;
    PlayerRoundRecord* Shooter() const;

    CCourseCollision* m_world;
    RoundDocument* m_round;
    float m_strength = 0;
    float m_direction = 0;
    Vec3 m_vector;
    Vec3 m_heading; ///< The unit wind of `m_headingDirection`.
    float m_headingDirection = 0;
    std::vector<WindZone> m_zones;
    float m_cannonStrength = kNoCannon;
    float m_cannonDirection = 0;
    Vec3 m_cannonVector;
    Matrix43 m_cannonTransform;
    bool m_cannonFiring = false;
    bool m_cannonCharging = false;
    uint32_t m_absoluteWinds = 0;
};
