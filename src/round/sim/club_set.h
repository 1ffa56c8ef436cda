// The round's fifteen clubs and the club in hand: each club's numbers, the numbers that a shot asks of the club set
// with the player's bonuses, and the automatic choice of a club for a shot.
//
// The club set reads its round for the current player and the hole's pin, the game that its
// owner lends (ClubGame) for the accessory bonus, the items table and the course record, and the world that it was
// made for for the ball and the ground. The player's "power" is the record's statPower, the "power range" its
// statImpact. The wheel and keys, the club report and the club models belong to round/shot.
#pragma once

#include "gamedata/basics/fixed_text.h"
#include "gamedata/basics/value_holder.h"
#include "round/data/yards.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

class CCourseCollision;
class RoundDocument;
struct HoleEntry;
struct PlayerRoundRecord;
struct Vec3;

enum class ClubKind : uint8_t { Wood = 0, Iron = 1, Wedge = 2, Putter = 3 };

struct ClubInfo {
    CValueHolder distance; ///< Yards of a full swing.
    CValueHolder loft;     ///< Radians.
    uint8_t nameIndex = 0; ///< In the strength list.
    uint8_t index = 0;     ///< In table order.
    ClubKind kind = ClubKind::Wood;
    CValueHolder power; ///< Launch power of a full swing.
    CValueHolder curveFactor;
    CValueHolder liftFactor;
    FixedText<4> name;
    float choiceWeight = 1.0f; ///< Multiplies the club's score in the automatic choice.
    CValueHolder strength;
};

/// What the club set asks of the game outside the round. Without one it counts no accessory yards, no power range
/// item and no course record.
class ClubGame {
public:
    virtual ~ClubGame() = default;
    /// The extra yards of the accessories of the player in `slot`.
    virtual float AccessoryYards(size_t slot) const = 0;
    /// The level up to which the power range item widens the range; none while the items table lacks it.
    virtual std::optional<uint8_t> PowerRangeItemLevel() const = 0;
    /// The difficulty of the round's course record; none without one.
    virtual std::optional<uint8_t> CourseDifficulty() const = 0;
};

class CClubSet {
public:
    static constexpr size_t kClubs = 15;
    static constexpr uint8_t kLastIndex = kClubs - 1;
    static constexpr uint8_t kPitchingWedge = 11, kSandWedge = 12, kFirstPutter = 13;
    static constexpr uint32_t kPowerRangeItem = 0x1A000006; ///< Widens the power range of players up to its level.
    static constexpr float kUnitsPerYard = 3.2f;
    static constexpr float kPutterGauge = 140.0f, kClubGauge = 105.0f;

    /// `world` gives the ball and the ground; without one the ball rests at the origin on the tee. `round` gives the
    /// player whose turn it is and the hole in play; without one there are neither.
    explicit CClubSet(CCourseCollision* world = nullptr, RoundDocument* round = nullptr);
    CClubSet(const CClubSet&) = delete;
    CClubSet& operator=(const CClubSet&) = delete;

    /// Lent, not owned; null forgets it.
    void SetGame(const ClubGame* game) { m_game = game; }

    /// With the player's bonuses; an empty or unknown name stands for the current club.
    float GetClubDistance(std::string_view name = {}) const;
    /// With the back-spin adjustment off full shots.
    float GetClubLoft(std::string_view name = {}) const;
    float GetCurrentClubPower() const;
    ClubKind GetCurrentClubKind() const { return Current().kind; }
    const ClubInfo& Current() const { return m_clubs[currentIndex]; }

    bool IsPowerShotArmed() const { return powerShot.GetInt() == 1; }
    void SetPowerShot(bool armed) { powerShot.Set(armed ? 1 : 0); }

    void UpdatePowerRange();
    float GetScaledPowerRange() const;
    float GetPaddedPowerRange() const;

    /// Sets the distance category from the ball's distance to the pin and returns the lie under the ball.
    uint8_t UpdateDistanceCategory();
    void AutoSelect(const Vec3& target);
    void AutoSelectForCurrentPlayer();
    /// The shortest club above the lowest allowed one that still carries `yards`; "1W" when none does.
    void ResetSelection(float yards);

    /// Null, with the club unchanged, for an index past the last club (a peer's report may carry any byte).
    const ClubInfo* SelectClub(int index);
    /// An unknown name leaves the club as it is.
    void SelectClubByName(std::string_view name);
    const ClubInfo* GetClubByIndex(int index) const;
    /// Wood for an index past the last club.
    ClubKind GetClubKindByIndex(int index) const;
    const ClubInfo* FindClub(std::string_view name) const;
    /// The world that gives the ball and the ground, or null.
    CCourseCollision* World() const { return m_world; }

    void ResetClubWeights();
    void SetCurrentClubWeight(float weight) { m_clubs[currentIndex].choiceWeight = weight; }

    uint8_t currentIndex = 0;
    uint8_t lowestIndex = 0; ///< The keys and the choice never go below it.
    uint8_t previousIndex = 0;
    CValueHolder powerShot;       ///< 1 while the player has armed a power shot.
    uint8_t distanceCategory = 4; ///< 0 under 10 yards from the pin, 1 under 15, 2 under 28, 3 under 58, 4 farther.
    uint32_t changeFlags = 0;     ///< Bit 0 the club changed this frame, bit 1 its kind too.
    uint8_t longPutt = 0;         ///< 15 yards or more from the pin, or off the green.
    float powerRange = 0;
    float paddedPowerRange = 0;
    float powerShotExtra = 0; ///< Extra yards of an armed power shot.

private:
    void AddClub(std::string_view name, float distance, float loftDegrees, float power, float curve, float lift,
                 ClubKind kind);
    const ClubInfo& ClubOrCurrent(std::string_view name) const;
    static uint8_t CategoryOf(float yards);

    float AccessoryYards() const;

    PlayerRoundRecord* TurnPlayer() const;
    HoleEntry* HoleInPlay() const;

    CCourseCollision* m_world;
    RoundDocument* m_round;
    const ClubGame* m_game = nullptr;
    std::array<ClubInfo, kClubs> m_clubs{};
    size_t m_count = 0;
};
