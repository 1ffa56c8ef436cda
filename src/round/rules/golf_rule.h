// The round's main actor, "GolfRule": it carries a round from its creation through every hole to its end. Its core
// holds the state word's timer and enters states; what each piece of the round's flow keeps between frames is one
// struct below, which that piece's steps own. The decisions themselves are the free functions of round/scoring, fed
// from `RuleFacts` and a `RoundContext`; the rule never keeps a copy of a rule.
#pragma once

#include "base/math/vec3.h"
#include "round/data/round_states.h"
#include "round/scoring/round_context.h"
#include "task/task_main.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class FrForm;

/// The swing and aiming input: what the player and the tutorial allow, and where the shot goes.
struct RuleSwing {
    uint8_t swingStarted = 0; ///< The swing motion was started in `RS_IMPACT`.
    uint8_t swingReady = 0;   ///< The address motion allows the swing.
    uint8_t aimActive = 0;    ///< Aiming input is taken.
    uint8_t inputLock = 0;    ///< Holds the swing keys and pending steps while a pose or camera sequence runs.
    uint8_t tutorialBallMode = 0;
    std::array<float, 2> tutorialStops{}; ///< The gauge's stop points while `tutorialBallMode` is set.
    uint8_t puttFinished = 0;
    uint8_t shotBlocked = 0;
    float shotBlockTime = 0;
    uint8_t peerGaugeSet = 0; ///< A peer's gauge value arrived.
    float tuningA = -1.0f, tuningB = 100.0f;
    uint32_t debugFlags = 0; ///< Extra special-shot bits.
    Vec3 aimPoint;
    Vec3 gridPosition;       ///< The hole's slope grid on the ground.
    float spotAimOffset = 0; ///< Added to the facing at impact.
    uint32_t shotRecordValue = 0;
    int32_t shotTick = 0, flightStartTick = 0; ///< The movers' clock at the shot and at the flight's start.
};

/// The shot's flight view and its replay.
struct RuleShotView {
    uint8_t shotViewActive = 0; ///< A flight is shown and its outcome not handled yet.
    uint8_t step52Sent = 0;     ///< The current player's hole end was reported.
    uint8_t replayAvailable = 0;
    uint8_t fastForwardAllowed = 0;
    uint32_t replayFlags = 0; ///< Bit 0 hole-in replay, bit 1 replay running, bit 2 hand-over.
    int32_t replayCount = 0;
    uint8_t hudVisible = 1;
    Vec3 orbitCentre; ///< Of the hole overview.
};

/// Whose turn it is and what the hole's flow has settled.
struct RuleTurns {
    static constexpr uint8_t kNoShooter = 255;

    uint8_t shooterSlot = 0; ///< Named by the last turn or time-out message.
    int32_t savedHole = 0;   ///< Of the loaded shot save.
    uint8_t zelBattleResult = 0;
    uint8_t courseFilesDamaged = 0;
    std::vector<Vec3> holePoints; ///< Filled by the course background at the hole set-up.
};

/// The broadcast account's view switches, the typing emoticon and the pending effect burst.
struct RuleBroadcast {
    uint32_t lastWatchSwitch = 0; ///< Milliseconds.
    uint8_t typingShown = 0;
    float burstTimer = 0;
    int32_t burstCount = 0, burstValue = 0;
};

/// The round's music.
struct RuleMusic {
    std::vector<std::string> bgmList;
    uint8_t bgmIndex = 0;
};

/// The notices that stay open while the round goes on. Not owned: the desktop closes them.
struct RuleNotices {
    FrForm* pauseNotice = nullptr;
    FrForm* goStopNotice = nullptr;
    FrForm* ballMoveForm = nullptr; ///< Asks to leave the ball-moving mode.
};

class CGolfRule : public CTaskMain {
    DECLARE_CLASS(CGolfRule, CTaskMain);

public:
    /// Enters a state: stores it in the document and starts its timer. A value without enter actions only sets the
    /// word.
    void SetState(uint32_t state);

    uint32_t State() const;
    /// Seconds in the current state.
    float Elapsed() const { return m_elapsed; }

    float poseTime = 0; ///< The length of the current pose or wait, compared with `Elapsed()`.
    RuleFacts facts;
    RuleSwing swing;
    RuleShotView shotView;
    RuleTurns turns;
    RuleBroadcast broadcast;
    RuleMusic music;
    RuleNotices notices;

private:
    float m_elapsed = 0;
};
