// What the rule keeps of the shot in play between its frames: the swing gauge, the flight's playback and sounds, the
// shot-cancel question and the shots of the hole that the cancel can take back.
#pragma once

#include "base/math/vec3.h"
#include "round/rules/swing_gauge.h"

#include <array>
#include <cstdint>
#include <vector>

class FrForm;

/// What a shot changed on the player's record, so that the shot-cancel item can take it back.
struct ShotUndo {
    Vec3 position; ///< Before the shot.
    float aimYaw = 0;
    uint8_t inPenaltyArea = 0;
    uint8_t lieVariant = 0;
    float powerGauge = 0;
    int32_t roundZel = 0, roundValue = 0;
    int32_t holeValue = 0;
    std::array<char, 4> club{};
    uint8_t strokes = 0;
    uint8_t penaltyCount = 0;
};

struct RuleShot {
    static constexpr int kNoZone = -1;

    SwingGauge gauge;
    uint8_t stanceCount = 3; ///< The golfer's answer for the resting ball; 0 unplayable.
    const char* flySound = nullptr;
    int cameraZone = kNoZone;
    int spinEffect = -1; ///< The effect manager's id of the power spin's effect on the ball.
    uint8_t rollTrailShown = 0;
    uint8_t cancelChoicePending = 0;
    float cancelChoiceTimer = 0;
    uint32_t cancelItemSlot = 0;
    FrForm* cancelChoiceForm = nullptr;
    std::vector<ShotUndo> eventQueue; ///< One per shot of the hole; the newest last.
};
