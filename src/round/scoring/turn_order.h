// Who shoots first and next on a hole that this client orders itself, the statistics that a finished shot adds to a
// player's round totals, and the distance that those totals count.
#pragma once

#include "base/math/vec3.h"
#include "round/data/round_document.h"
#include "round/scoring/round_context.h"

#include <cstdint>

struct RoundStatsRecord;

/// The hole's first shooter offline: in a match the partner of `firstSide` whose turn byte says so, otherwise the
/// first player who has nobody before him; when nobody matches, the present player farthest from the pin.
uint8_t FirstShooterOffline(const RoundDocument& document, const RoundContext& context, const RuleFacts& facts);

/// The next shooter offline. A match lets the other side tee off, then the side farther from the pin play, its
/// partners in turn; alone, player 0; while some player has no result on the hole, the players in the order they
/// started; afterwards the one farthest from the pin. A scan that finds nobody falls back to a present player.
uint8_t NextShooterOffline(RoundDocument& document, const RoundContext& context, const RuleFacts& facts);

/// Horizontal distance in yards from where a shot started to where the ball lies now.
float ShotDistanceYards(const Vec3& from, const Vec3& to);

/// What a finished shot adds to the round totals of its player.
struct ShotStatsFacts {
    float distance = 0;          ///< `ShotDistanceYards` of the shot.
    bool longestBlocked = false; ///< The room flags the player's distance out of the longest shot.
    bool holed = false;
    bool canStand = false; ///< The player has somewhere to stand at the ball.
    bool inPenaltyArea = false;
    bool putter = false;
    bool perfect = false; ///< Struck with the perfect impact grade.
    int strokes = 0;      ///< The player's strokes on the hole, the shot included.
    int sideStrokes = 0;  ///< In a match, the side's.
    int par = 0;
    bool match = false;
    uint8_t surfaceKind = 0; ///< Where the ball came to rest.
};

void RecordShotStats(RoundStatsRecord& record, const ShotStatsFacts& shot);

/// What decides the replays of a finished shot.
struct ReplayFacts {
    float holeDistance = 0; ///< Horizontal, from where the shot started to the pin.
    bool holed = false;
    bool putter = false;
    bool inPenaltyArea = false;
    uint32_t flightFlags = 0; ///< The ball's active flags after the flight: 0x1 top spin, 0x2 back spin.
    uint32_t shotFlags = 0;   ///< 0x10 and 0x20 are the two special shots that a replay shows.
    bool powerShotArmed = false;
    int impactGrade = 0;
    bool fullPower = false;
};

enum ReplayFlag : uint32_t {
    kReplayEndTwice = 0x1, ///< The flight's end is shown twice from beside the pin.
    kReplaySpecial = 0x2,  ///< A special or powered shot.
    kReplayHoleIn = 0x4,   ///< The holed shot is replayed whole at once.
};

/// The replay flags of a finished shot; kReplayEndTwice never comes with kReplayHoleIn.
uint32_t ReplayFlagsOf(const ReplayFacts& shot);
