// The rule by which the title screen's press-start prompt blinks: 800 ms fully shown, then 500 ms in which it fades
// from half to nothing and back.
#pragma once

#include <cstdint>

struct TitleBlink {
    static constexpr uint32_t kShownMs = 800;
    static constexpr uint32_t kFadingMs = 500;

    /// Set while the prompt is fully shown.
    bool shown = false;
    /// When the phase last changed.
    uint32_t stampMs = 0;

    /// Moves on to `nowMs` and answers the prompt's colour: opaque white while shown, else white with an alpha that
    /// runs from about half down to nothing and back up, measured from the phase's start as it was before this step.
    uint32_t Step(uint32_t nowMs);
};
