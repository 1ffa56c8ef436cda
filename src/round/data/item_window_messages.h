// The codes of the round's item window, "Item".
#pragma once

#include "task/typed_messages.h"

#include <string_view>

constexpr std::string_view kItemWindowActor = "Item";

enum ItemWindowMessage : int {
    ITEM_CHECK_TOGGLE = 0,      ///< The item key or the window's region may open or close it.
    ITEM_CLOSE = 1,             ///< Closes without a sound; items may be chosen again.
    ITEM_HOLD_FOR_QUESTION = 2, ///< Opens without a sound, for display only, while a question about an item is open.
    ITEM_IS_OPEN = 3,           ///< 1 unless closed, into the int.
    ITEM_DRAW = 4,
    ITEM_GET_STATE = 5, ///< The slide's state, into the int.
    ITEM_ACTIVE = 6,
    ITEM_INACTIVE = 7,
    ITEM_USE_SLOT = 9,
    ITEM_USED = 10, ///< A player used an item: the connection id, 0xFFFFFFFF offline.
    ITEM_RESET = 11,
};

template <>
inline constexpr bool kTypedCodes<ItemWindowMessage> = true;

DEFINE_MESSAGE(ITEM_CHECK_TOGGLE);
DEFINE_MESSAGE(ITEM_CLOSE);
DEFINE_MESSAGE(ITEM_HOLD_FOR_QUESTION);
DEFINE_MESSAGE(ITEM_IS_OPEN, (int32_t*, open));
DEFINE_MESSAGE(ITEM_DRAW);
DEFINE_MESSAGE(ITEM_GET_STATE, (int32_t*, state));
DEFINE_MESSAGE(ITEM_ACTIVE);
DEFINE_MESSAGE(ITEM_INACTIVE);
DEFINE_MESSAGE(ITEM_USE_SLOT, (int32_t, slot));
DEFINE_MESSAGE(ITEM_USED, (uint32_t, connectionId), (uint32_t, item), (uint32_t, value));
DEFINE_MESSAGE(ITEM_RESET);
