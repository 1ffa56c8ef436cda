// The codes of "Family" that its own slot dialogs send. Entering, the page name and the notice are in
// task/messages/actor_messages.h, since others send them.
#pragma once

#include "task/messages/actor_messages.h"

enum FamilySlotMessage : int {
    kFamilySlotPresentMessage = 5, ///< A slot's player came or went.
    kFamilySelectSlotMessage = 6,
};

template <>
inline constexpr bool kTypedCodes<FamilySlotMessage> = true;

DEFINE_MESSAGE(kFamilySlotPresentMessage, (int, slot), (bool, present));
DEFINE_MESSAGE(kFamilySelectSlotMessage, (int, slot));
