// The shot's launch and its aftermath around the shot loop: the gauge's power and grade, the club, the spin and the
// special shot become the ball's launch; after the loop, the resting place decides how the shot ended and where the
// player plays next. Plain over the world and the club set, so every client computes the same shot from the same
// record, and a test runs one on two worlds side by side.
#pragma once

#include "base/math/vec3.h"
#include "round/scoring/swing_grading.h"
#include "round/sim/course_collision.h"

#include <cstdint>
#include <functional>

class CClubSet;
class CHoleRoute;

/// What the rule gathers for the launch: the document's gauge values, the ball's spin and flags as the swing left
/// them, and the shooter.
struct ImpactFacts {
    Vec3 start;
    float yaw = 0; ///< The golfer's facing plus the spot's aim offset.
    float gaugePower = kGaugeStart;
    float gaugeImpact = kGaugeStart;
    float idealImpact = kGaugeStart;
    int32_t grade = 4;
    bool impactFlag = false;
    uint32_t shotFlags = 0;
    float sideSpin = 0;
    float backSpin = 0;
    bool powerShotArmed = false;
    bool autoImpact = false; ///< The room slot strikes at the ideal point.
    uint32_t character = 0;
    float hudOffsetX = 0; ///< The HUD's answer, when `AsksHudOffset`.
    float powerStat = 0;
    float accessoryBonus = 0; ///< Of kind 0.
    uint32_t strikeTick = 0;
    uint32_t ballItem = 0;
    uint32_t shotItem = 0;
    bool windless = false;
};

struct ImpactLaunch {
    ShotLaunch launch;
    int32_t side = 0; ///< The deviation that the caddie comments on.
};

/// Whether the launch takes the HUD's offset (which the rule then asks for).
bool AsksHudOffset(const ImpactFacts& facts);

/// The launch from the gauge, the club in hand and the lie at the start.
ImpactLaunch ComputeImpactLaunch(const ImpactFacts& facts, const CClubSet& clubs, CCourseCollision& world);

/// Where the player plays next and how the shot ended.
struct ShotRest {
    ShotResult result = kShotPlayable;
    Vec3 position;
    bool lieReset = false; ///< The player's sand-lie state goes back to 0.
    bool safe = false;     ///< The place is on the fairway, green or tee: the player's last safe place.
};

/// After the loop. `insideArea` is the course's penalty-area test of the resting ball, `stanceCount` the golfer's
/// answer for it; a ball that is neither holed, nor lost, nor playable goes to the nearest point of the route. A place
/// that lies over a water box counts as a penalty area, played again from the shot's start.
ShotRest ResolveShotRest(ShotWorld& world, CHoleRoute* route, bool insideArea, uint8_t stanceCount);

/// The golfer's count of the directions in which he can stand at the resting ball.
using StanceTest = std::function<uint8_t(const Vec3& ball)>;

/// The loop and the resting place, ending with the ball back at sample 0 for the replay.
ShotRest FinishImpact(ShotWorld& world, const ShotLaunch& launch, CHoleRoute* route, const StanceTest& stance);

/// The launch, the loop and the resting place as the impact runs them.
ShotRest RunImpact(ShotWorld& world, const CClubSet& clubs, CHoleRoute* route, const ImpactFacts& facts,
                   const StanceTest& stance);
