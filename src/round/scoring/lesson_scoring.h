// What a lesson's approach shot earns: Zel by how near the ball came to rest to the lesson's target, and whether it
// came near enough for the lesson to end.
#pragma once

#include <cstdint>

/// The lesson's reach: the swing's target counts twice as wide as the bunker's.
float LessonReach(uint32_t phase);

struct LessonApproach {
    int32_t zel = 0;      ///< Added to the player's round Zel.
    bool reached = false; ///< The lesson is over; otherwise the shot is played again.
};

/// Within 6.4, 19.2, 32 and 44.8 times the reach of the target: 100, 50, 30 and 10 Zel, and the lesson is over;
/// farther away nothing. A lesson without an approach (reach 0) never ends here.
LessonApproach ScoreLessonApproach(float distance, float reach);
