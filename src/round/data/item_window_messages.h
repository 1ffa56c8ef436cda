// The codes of the round's item window, "Item", that the rules send.
// TODO(round/hud): the item window answers them.
#pragma once

#include "task/typed_messages.h"

#include <string_view>

constexpr std::string_view kItemWindowActor = "Item";

enum ItemWindowMessage : int {
    ITEM_OBSERVED_SHOT = 1,     ///< An observer saw the shooter strike.
    ITEM_HOLD_FOR_QUESTION = 2, ///< A question about an item is open.
    ITEM_USED = 10,             ///< A player used an item: the connection id, 0xFFFFFFFF offline.
};

template <>
inline constexpr bool kTypedCodes<ItemWindowMessage> = true;

DEFINE_MESSAGE(ITEM_OBSERVED_SHOT);
DEFINE_MESSAGE(ITEM_HOLD_FOR_QUESTION);
DEFINE_MESSAGE(ITEM_USED, (uint32_t, connectionId), (uint32_t, item), (uint32_t, value));
