// The swing's decisions: how fast the gauge's cursor moves, how an impact click is graded, which special shot the
// command keys typed, what a grade does to the launch, how a shot ended and how it moves the power gauge. The gauge
// and the shot's steps of the rules gather the facts and call these.
#pragma once

#include <cstdint>
#include <span>

/// Gauge coordinates: the bottom end, the start and impact line (zero power) and full power.
inline constexpr float kGaugeBottom = 105.0f;
inline constexpr float kGaugeStart = 140.0f;
inline constexpr float kGaugeTop = 500.0f;
inline constexpr float kGaugeLength = kGaugeTop - kGaugeStart;
/// The grade of a perfect impact, the best of 1 to 4.
inline constexpr int32_t kPerfectGrade = 4;
/// The half width of the perfect impact window, in gauge units, before it is doubled.
inline constexpr float kPerfectAreaWidth = 1.0f;

/// The share of full power of a gauge value.
inline float PowerRatio(float gaugeValue)
{
    return (gaugeValue - kGaugeStart) / kGaugeLength;
}

/// The club kinds as the club table numbers them.
enum SwingClubKind : uint8_t { kSwingWood = 0, kSwingIron = 1, kSwingWedge = 2, kSwingPutter = 3 };

/// Swing-command codes of the relayed key list.
enum SwingCommand : uint32_t {
    kCommandUp = 0x1,
    kCommandDown = 0x2,
    kCommandLeft = 0x4,
    kCommandRight = 0x8,
    kCommandHeld = 0x10,    ///< The single key was held longer than 100 ms.
    kCommandSeveral = 0x40, ///< Several keys at once: the command cannot be read.
    kCommandClosed = 0x70,  ///< A code with one of these bits ends the list.
};

/// What the cursor's speed depends on.
struct GaugeSpeedFacts {
    float clubSpeed = 0; ///< The club's gauge-speed value.
    float statControl = 0;
    uint8_t clubKind = kSwingWood;
    uint8_t lie = 1; ///< 3 bunker, 7 ice.
    bool ladder = false;
    bool pressAndHold = false;
    int32_t swingWord = 1; ///< 1 rising, 0 resting at the top, -1 falling.
    int32_t swingStep = 1;
    float cursor = kGaugeStart;
    float power = kGaugeStart;
    bool impactFlag = false;
    uint32_t armedItem = 0;
    bool tutorial = false;
};

/// Gauge units a second of every club but the putter.
float GaugeSpeed(const GaugeSpeedFacts& facts);
/// Gauge units a second of the putter.
float PuttGaugeSpeed(float clubSpeed, float cursor);

/// An impact item that doubles the perfect window.
bool WidensPerfectWindow(uint32_t armedItem);

/// The impact's grade, 1 to 4 (4 perfect): perfect within 2 x width (doubled by an item) + 0.5 of the ideal point,
/// else by the distance from the impact line against the two power ranges.
int32_t GradeImpact(float impact, float idealImpact, float perfectWidth, bool widened, float scaledRange,
                    float paddedRange);

/// The special-shot flags of a perfect impact's command keys, 0 for none or an unreadable list.
uint32_t DecodeSwingCommand(std::span<const uint32_t> codes);

/// The special shot as the situation allows it; a command that it does not allow is dropped whole.
struct SpecialShot {
    uint32_t flags = 0;
    bool curve = false; ///< A curve command: the ball's side spin becomes `sideSpin`.
    float sideSpin = 0;
};
/// `spinX` and `spinY` are the spin control's values; a curve command sets the side spin to its full 1.5.
SpecialShot CheckSpecialShot(uint32_t flags, bool powerShotArmed, bool wood, float spinX, float spinY);

/// What the impact's grade does to the launch.
struct GradeLaunch {
    float speedFactor = 1.0f; ///< Multiplies the launch speed; its square root is already taken.
    float curve = 0;          ///< Radians that turn the launch direction.
    float sideSpin = 0;
    float backSpin = 0;
    int32_t side = 0; ///< The deviation the caddie comments on: 0 perfect, +-1 good, +-2 normal, +-3 bad.
    bool miss = false;
};
/// `lieBest` and `lieWorst` are the ground's two lie factors; the spins are the shot's before the grade changes them.
/// Bad grades (0 and 1) give only the miss, its side and zero spins; `MissLaunch` gives their velocity.
GradeLaunch GradeShot(int32_t grade, float impact, float idealImpact, float scaledRange, float paddedRange,
                      float lieBest, float lieWorst, float sideSpin, float backSpin);

/// A bad impact's launch: the ball stays, rolls off straight ahead, or pops up at 80 degrees.
struct MissLaunch {
    float speed = 0;
    bool popUp = false; ///< Along the aim raised by 80 degrees, flying; otherwise straight ahead, rolling.
    bool stays = false; ///< The ball does not move at all.
    float curve = 0;    ///< Radians.
};
/// `character` is the shooter's character id.
MissLaunch BadImpactLaunch(uint8_t clubKind, float impact, float idealImpact, uint32_t character);

/// The launch speed: the square root of the power ratio times the club's power, 1.3 times for a tomahawk. A ratio
/// below zero (a gauge value under the start line) gives no speed rather than a square root of a negative number.
float LaunchSpeed(float gaugePower, float clubPower, bool tomahawk);

/// The shot-end report's result: 3 penalty area, 4 holed, 2 playable, 5 unplayable.
enum ShotResult : uint8_t {
    kShotNoReport = 0,
    kShotPlayable = 2,
    kShotPenalty = 3,
    kShotHoled = 4,
    kShotUnplayable = 5
};
ShotResult ClassifyShotEnd(bool inPenaltyArea, bool holed, uint8_t stanceCount);

/// How a shot ended, as the ball state holds it for the outcome that counts the strokes.
struct ShotEndFlags {
    bool inPenaltyArea = false;
    bool holed = false;
    uint8_t stanceCount = 0; ///< The free directions to stand in; 0 unplayable.

    bool operator==(const ShotEndFlags&) const = default;
};

/// The end that the shooter's report gives a shot this client simulated itself: the reported result decides it whole,
/// so that every client counts the shooter's penalties, whatever its own simulation found. A result that is none of
/// the four only takes the holing back.
ShotEndFlags ReportedShotEnd(uint8_t result, const ShotEndFlags& own);

/// What moves the power gauge after a shot.
struct PowerGaugeFacts {
    int32_t grade = 0;
    uint32_t shotFlags = 0;
    uint32_t shotItem = 0;
    bool powerShotArmed = false;
    bool levelBonus = false; ///< Modes 0, 1 and 6.
    int32_t playerLevelGrade = 1;
    int32_t roomLevelGrade = 0;
    bool capOverPar = false; ///< Modes 2 and 6: no gain once over par.
    bool overPar = false;
    bool levelledRoom = false; ///< Room flag 0x8.
};
/// The change, before any accessory bonus.
int32_t PowerGaugeDelta(const PowerGaugeFacts& facts);
/// A player's level grade: 1 below level 6, else (level - 1) / 5 + 1.
int32_t LevelGrade(int32_t level);
/// The gauge after the change, within 0 to 99; a gain is first multiplied by the accessories' gauge factor.
float ApplyPowerGauge(float gauge, int32_t delta, float gainFactor = 1.0f);
