// The codes that the round's spin input ("Spin") understands, with their arguments. It also takes the shared
// `PM_RESET` and `PM_SCREEN_RESIZED` of task/actor_message.h.
#pragma once

#include "task/typed_messages.h"

#include <cstdint>
#include <string_view>

constexpr std::string_view kSpinActor = "Spin";

enum SpinMessage : int {
    PM_SPIN_GET_SPIN = 1,     ///< Answers the side spin and the back spin of the shot (0 with a putter).
    PM_SPIN_GET_FRACTION = 2, ///< Answers the point as fractions of the two half-axes.
    PM_SPIN_ACTIVATE = 3,
    PM_SPIN_DEACTIVATE = 4,
    PM_SPIN_SHOW_SPIN = 5,    ///< Shows the spin of the shooter's shot.
    PM_SPIN_GET_POSITION = 6, ///< Answers the marker's screen position.
    PM_SPIN_GET_MARKER = 7,   ///< Answers the position and the colour (0 while inactive).
};

template <>
inline constexpr bool kTypedCodes<SpinMessage> = true;

DEFINE_MESSAGE(PM_SPIN_GET_SPIN, (float*, side), (float*, back));
DEFINE_MESSAGE(PM_SPIN_GET_FRACTION, (float*, x), (float*, y));
DEFINE_MESSAGE(PM_SPIN_ACTIVATE);
DEFINE_MESSAGE(PM_SPIN_DEACTIVATE);
DEFINE_MESSAGE(PM_SPIN_SHOW_SPIN, (float, side), (float, back));
DEFINE_MESSAGE(PM_SPIN_GET_POSITION, (float*, x), (float*, y));
DEFINE_MESSAGE(PM_SPIN_GET_MARKER, (float*, x), (float*, y), (uint32_t*, colour));
