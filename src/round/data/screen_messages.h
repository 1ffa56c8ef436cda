// The codes of the round's screen, "Screen", that the main form's buttons send.
#pragma once

#include "task/typed_messages.h"

enum ScreenMessage : int {
    SM_DECLARE_UNPLAYABLE = 46, ///< Acts only while the player aims or looks around.
    SM_REQUEST_PAUSE = 47,      ///< At most twice a round.
    SM_OPEN_CHAT_FUNCTIONS = 48,
};

template <>
inline constexpr bool kTypedCodes<ScreenMessage> = true;

DEFINE_MESSAGE(SM_DECLARE_UNPLAYABLE);
DEFINE_MESSAGE(SM_REQUEST_PAUSE);
DEFINE_MESSAGE(SM_OPEN_CHAT_FUNCTIONS);
