// The codes of the round's trail actor ("Trajectory"), which draws the trails along the flying and rolling ball and
// keeps the traces of finished putts. None takes arguments.
#pragma once

#include "task/typed_messages.h"

#include <string_view>

constexpr std::string_view kTrajectoryActor = "Trajectory";

enum TrajectoryMessage : int {
    TM_COMET_TAIL = 0,
    TM_BALL_RIBBON = 1,
    TM_SKID_MARK = 2, ///< From the spin-check sample, for 75 samples.
    TM_WIND_STREAKS = 3,
    TM_RINGS = 4,
    TM_SHOT_TRACE = 5, ///< A putt's trace, kept after the shot.
    TM_SHOT_END = 6,   ///< Ends the running trails; the trace keeps only its marks.
    TM_CLEAR = 7,      ///< Forgets every kept trace.
};

template <>
inline constexpr bool kTypedCodes<TrajectoryMessage> = true;

DEFINE_MESSAGE(TM_COMET_TAIL);
DEFINE_MESSAGE(TM_BALL_RIBBON);
DEFINE_MESSAGE(TM_SKID_MARK);
DEFINE_MESSAGE(TM_WIND_STREAKS);
DEFINE_MESSAGE(TM_RINGS);
DEFINE_MESSAGE(TM_SHOT_TRACE);
DEFINE_MESSAGE(TM_SHOT_END);
DEFINE_MESSAGE(TM_CLEAR);
