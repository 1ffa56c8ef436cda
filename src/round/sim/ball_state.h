// The ball of the shot being played: where it is, how it moves, what it touched, and the recorded path of the shot,
// one sample per step of 0.02 s. The flight writes it; the rules, the ball, the camera and the aids read it.
#pragma once

#include "base/math/vec3.h"
#include "gamedata/basics/value_holder.h"

#include <array>
#include <cstdint>
#include <memory>

/// Ball motions.
enum BallMotion : int32_t {
    kBallAtRest = 0,
    kBallAirborne = 1,
    kBallCheckPause = 2, ///< Back spin holds it before it rolls back.
    kBallRolling = 3,
    kBallAtCup = 4,
};

/// Special-shot bits of `shotFlags` and `activeFlags`.
enum ShotFlag : uint32_t {
    kShotTopSpin = 0x1,  ///< Skips water below 80 degrees; pauses where it stops.
    kShotBackSpin = 0x2, ///< Pauses instead of rolling.
    kShotLeftCurve = 0x4,
    kShotRightCurve = 0x8,
    kShotTomahawk = 0x10, ///< Sinks in water, does not bounce at its first landing, ignores pass-through objects.
    kShotCobra = 0x20,    ///< Flies level and weightless until it rises.
};

/// Contact events of a sample.
enum BallEvent : uint8_t {
    kEventNone = 0,
    kEventGround = 1,
    kEventObject = 2,
    kEventCup = 3, ///< Holed, pole, cup wall or rim, hop over the cup.
    kEventWaterSkip = 4,
    kEventLauncher = 5,
};

/// Contact surfaces of a sample.
enum BallSurface : uint8_t {
    kSurfaceCup = 0,
    kSurfaceGentle = 1, ///< Ground whose normal's y is above cos 45 degrees.
    kSurfaceSteep = 2,  ///< Steep ground or an object.
    kSurfaceSand = 3,   ///< Plugged or stopped in sand.
    kSurfaceWater = 4,
};

struct BallSample {
    static constexpr size_t kSoundSize = 64;

    Vec3 position;
    Vec3 velocity;
    std::array<float, 2> spinAngles{};
    std::array<char, kSoundSize> sound{}; ///< The cue to play when the replay reaches the sample; empty for none.
    uint8_t event = kEventNone;
    uint8_t surface = 0;
    Vec3 normal;
    int32_t motion = kBallAtRest;

    /// Cut to the field.
    void SetSound(const char* cue);
    const char* Sound() const { return sound.data(); }
};

class CBallState {
public:
    static constexpr int kStoredSamples = 1500;
    static constexpr int kBlockSamples = 100;
    static constexpr float kMass = 0.045927f;
    static constexpr float kRadius = 0.14698039f;

    CBallState();
    CBallState(const CBallState&) = delete;
    CBallState& operator=(const CBallState&) = delete;

    /// A new shot at the point: every stored sample zeroed, the overflow freed, the shot's fields reset.
    void ResetShot(const Vec3& point);
    /// Null for a negative index or one past `sampleCount`; index 1,500 + 100 x blocks grows the overflow by a block.
    BallSample* GetSample(int index);
    const BallSample* GetSample(int index) const;
    /// The sample with the next index.
    BallSample* AppendSample();
    void FreeSampleBlocks();
    int OverflowBlocks() const { return m_overflowBlocks; }

    Vec3 position;
    Vec3 velocity;
    int32_t motion = kBallAtRest;
    int32_t groundTriangle = -1;
    std::array<float, 2> spinAngles{}; ///< Display only: about the side axis, about the forward axis.
    float sideSpin = 0;
    float backSpin = 0; ///< Positive is back spin.
    float curveForce = 0;
    float liftSpin = 0;
    uint32_t shotFlags = 0;
    uint32_t activeFlags = 0; ///< Bits are cleared as they are used up.
    Vec3 checkVelocity;
    uint8_t lost = 0;
    uint8_t lie = 1;
    int32_t hazardKind = 0; ///< Of the water box the ball went into: 1 sea, 2 river, 3 pond.
    int32_t stillSteps = 0;
    int32_t sampleCount = 0; ///< Index of the newest sample.
    int32_t replayIndex = -1;
    // Steps, -1 for none.
    int32_t landingStep = -1;
    int32_t apexStep = -1;
    int32_t nearMissStep = -1;
    int32_t cupEntryStep = -1;
    int32_t cupExitStep = -1;
    int32_t greenLandingStep = -1;
    int32_t checkStartStep = -1;
    int32_t rollStartStep = -1;
    int32_t cupDropStep = -1;
    int32_t riseStep = -1;
    int32_t flagEndStep = -1;
    float flightTime = 0;
    int32_t contactMaterial = -1;
    uint8_t stanceCount = 0; ///< The directions in which the player can stand; 0 unplayable.
    int16_t objectRow = -1;  ///< The object the ball rides.
    int32_t objectTriangle = -1;
    const float mass = kMass;
    const float radius = kRadius;
    CValueHolder holed;

private:
    std::array<BallSample, kStoredSamples> m_samples{};
    std::unique_ptr<BallSample[]> m_overflow;
    uint8_t m_overflowBlocks = 0;
};
