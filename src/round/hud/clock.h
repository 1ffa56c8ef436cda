// The shot clock ("Clock"): it counts down the time left for the current stroke in the round document, turns it into
// the hand angle and the colour that the screen draws, warns in the last ten seconds and, in a round that this client
// referees itself, tells the rules when the time has run out. It draws nothing.
#pragma once

#include "round/sim/round_world.h"
#include "task/actor.h"

#include <cstdint>

class CClock : public IActor, public HeldRound {
    DECLARE_CLASS(CClock, IActor);

public:
    static constexpr uint32_t kActorFlags = 0x84400;
    static constexpr uint32_t kFullColour = 0xFF147EFF;
    static constexpr uint32_t kWarningMs = 10000;
    static constexpr float kFullAngle = 12 * 3.14159265f / 180; ///< With the whole time left.
    static constexpr float kSweep = 278 * 3.14159265f / 180;    ///< From full to none.

    CClock();

    void OnInit() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void OnMessage(const ActorMessage& message) override;

    /// The full time again, stopped, and the screen told.
    void Reset();

    /// The colour of the time left, `leftMs` milliseconds.
    static uint32_t ColourFor(uint32_t leftMs);

    float handAngle = kFullAngle;
    uint32_t colour = kFullColour;
    bool running = false;

private:
    void TellScreen();
};
