// The click gauge of the swing: the cursor rises to full power, the first click fixes the power, the cursor falls
// back and the second click near the impact line fixes the accuracy; while it falls the player may type a command
// that turns the shot into a spin or special shot. The putter has a single click. The gauge times itself with the
// system clock (`Clock`), not with the frame time, so a scripted player on the manual clock times its clicks.
//
// It reads and writes the round document's gauge fields and the shot command's special-shot flags and side spin; the
// rule gathers the input and the facts, runs a step and acts on what the step asks for (sounds, the click packet, the
// HUD's full-power notice, the strike or the give-up).
#pragma once

#include <array>
#include <cstdint>

class RoundDocument;
struct ShotCommand;

/// The input of one frame.
struct SwingInput {
    bool spacePressed = false;
    bool spaceReleased = false;
    int mouseButton0 = 0;    ///< 0 up, 1 pressed in this frame, 2 released in this frame, 3 held.
    uint8_t commandKeys = 0; ///< Held: 1 up, 2 down, 4 left, 8 right.
};

/// What the rule knows of the shooter, the club and the round for one step.
struct SwingFacts {
    bool pressAndHold = false; ///< The option that swings by holding the button.
    bool observer = false;     ///< The own user only watches: never clicks.
    bool remote = false;       ///< The gauge shows another client's swing; its clicks come from `peerClick`.
    bool peerClick = false;    ///< The shooter's gauge event arrived.
    bool online = false;       ///< Clicks are relayed to the other players.
    bool ordinaryPhase = true; ///< Command keys are read.
    bool tutorial = false;
    std::array<float, 2> tutorialStops{};
    bool longRest = true; ///< The cursor rests 0.03 s at the top, else 0.02 s.

    uint8_t clubKind = 0; ///< As the club table numbers it; 3 the putter.
    float clubSpeed = 0;  ///< The club's gauge-speed value.
    float scaledRange = 0, paddedRange = 0;
    float statControl = 0;
    uint8_t lie = 1;
    bool ladder = false;
    uint32_t armedItem = 0;
    bool powerShotArmed = false;
    bool autoImpact = false;    ///< The room slot strikes at the ideal point whatever the click.
    float spinX = 0, spinY = 0; ///< The spin control's values.
    float perfectAreaWidth = 1.0f;
    uint32_t debugFlags = 0;
};

/// What a step asks the rule to do.
struct SwingActions {
    enum Outcome : uint8_t { kNone, kAbort, kHit };

    Outcome outcome = kNone;
    const char* sound = nullptr; ///< A timing cue to play once.
    bool sendClick = false;      ///< Relay the click: packet 38 {clickStep, clickValue}.
    uint8_t clickStep = 0;
    float clickValue = 0;
    bool fullPower = false;    ///< The power click came at the top.
    bool tutorialHint = false; ///< The tutorial's stop point was passed without a click.
};

class SwingGauge {
public:
    static constexpr uint32_t kCommandHoldMs = 100;

    /// The address (which counts the first click as due): the command list is empty and the frame times forgotten.
    void Address(RoundDocument& round);
    /// The swing starts: the cursor rises; the clock starts at the first step.
    void Start(RoundDocument& round);
    /// One frame of `RS_SWING`; `dt` is the frame time.
    SwingActions Step(RoundDocument& round, ShotCommand& command, float dt, const SwingInput& input,
                      const SwingFacts& facts);

    uint32_t gaugeTick = 0;      ///< Milliseconds of the last step; 0 before the first.
    uint32_t commandKeyTick = 0; ///< When the single command key now held was first seen; 0 none.
    float minFrameStep = 1.0f;   ///< The shortest frame while the power is chosen.
    float restTime = 0;          ///< At the top.

private:
    bool ReadClick(const RoundDocument& round, const SwingInput& input, const SwingFacts& facts) const;
    void ReadCommandKeys(RoundDocument& round, const SwingInput& input);
    void StepGauge(RoundDocument& round, ShotCommand& command, float gaugeDt, bool click, const SwingFacts& facts,
                   SwingActions& actions);
    /// A rising cursor moves up and stops at the top; a resting one waits. True once it has rested long enough.
    bool MoveUpOrRest(RoundDocument& round, float rise, float gaugeDt, const SwingFacts& facts);
    void StepPuttGauge(RoundDocument& round, float gaugeDt, bool click, const SwingFacts& facts, SwingActions& actions);
};
