// The codes of the caddie's guide book, "GuideBook".
#pragma once

#include "task/typed_messages.h"

#include <cstdint>

constexpr std::string_view kGuideBookActor = "GuideBook";

enum GuideBookMessage : int {
    GBM_OPEN = 0,    ///< Opens the book, unless it is open.
    GBM_CLOSE = 1,   ///< Closes it, when it is open.
    GBM_IS_OPEN = 2, ///< 1 into the byte while it is open, else 0.
};

template <>
inline constexpr bool kTypedCodes<GuideBookMessage> = true;

DEFINE_MESSAGE(GBM_OPEN);
DEFINE_MESSAGE(GBM_CLOSE);
DEFINE_MESSAGE(GBM_IS_OPEN, (uint8_t*, open));
