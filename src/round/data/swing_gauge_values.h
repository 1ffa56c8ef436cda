// What the swing gauge made of one swing: where its clicks and its cursor stood, and how the shot was graded. The
// round holds it while the shot is played, and a saved shot keeps it to strike the same shot again.
#pragma once

#include <cstdint>

struct SwingGaugeValues {
    /// The power click's and the impact click's values, the cursor, and the cursor rounded at the end of each step
    /// (down while `swingWord` is 1, up otherwise).
    float gaugePower = 0, gaugeImpact = 0, gaugeCursor = 0, gaugeCursorRounded = 0;
    int32_t impactGrade = 0; ///< 4 best.
    uint32_t impactFlag = 0; ///< Full power.
    int32_t swingWord = 0;
    float idealImpact = 0, presetPower = 0;
};
