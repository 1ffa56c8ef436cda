// The codes of the round's screen, "Screen", that the main form's buttons and the aiming aids send.
// TODO(round/hud): the screen answers them.
#pragma once

#include "task/typed_messages.h"

#include <cstdint>

enum ScreenMessage : int {
    SM_AIM_TURNED = 0,     ///< The aim turned by the angle.
    SM_POWER_PROGRESS = 9, ///< How far the power shot has built up, 0 to 1.
    SM_SLOPE_PROFILE = 13, ///< Steps to the pin, columns - 1, the heights along the putt (during the call) or null.
    SM_RING_ON = 17,       ///< The camera ring was switched on.
    SM_DECLARE_UNPLAYABLE = 46, ///< Acts only while the player aims or looks around.
    SM_REQUEST_PAUSE = 47,      ///< At most twice a round.
    SM_OPEN_CHAT_FUNCTIONS = 48,
};

template <>
inline constexpr bool kTypedCodes<ScreenMessage> = true;

DEFINE_MESSAGE(SM_AIM_TURNED, (const float*, delta));
DEFINE_MESSAGE(SM_POWER_PROGRESS, (float, progress));
DEFINE_MESSAGE(SM_SLOPE_PROFILE, (int32_t, steps), (int32_t, lastColumn), (const float*, heights));
DEFINE_MESSAGE(SM_RING_ON);
DEFINE_MESSAGE(SM_DECLARE_UNPLAYABLE);
DEFINE_MESSAGE(SM_REQUEST_PAUSE);
DEFINE_MESSAGE(SM_OPEN_CHAT_FUNCTIONS);
