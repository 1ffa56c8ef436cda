// The codes of the caddie's guide book, "GuideBook".
#pragma once

#include "task/typed_messages.h"

constexpr std::string_view kGuideBookActor = "GuideBook";

enum GuideBookMessage : int {
    GBM_OPEN = 0, ///< Opens the book, unless it is open.
};

template <>
inline constexpr bool kTypedCodes<GuideBookMessage> = true;

DEFINE_MESSAGE(GBM_OPEN);
