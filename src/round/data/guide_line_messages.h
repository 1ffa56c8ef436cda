// The codes that the round's putting guide ("GuideLine") understands, with their arguments.
#pragma once

#include "task/typed_messages.h"

#include <cstdint>
#include <string_view>

constexpr std::string_view kGuideLineActor = "GuideLine";

enum GuideLineMessage : int {
    PM_GUIDE_AIM_CHANGED = 0, ///< The prediction waits until the aim rests.
    PM_GUIDE_SHOW = 1,        ///< On with a value other than 0 (the guide item), else off.
    PM_GUIDE_HIDE = 2,
};

template <>
inline constexpr bool kTypedCodes<GuideLineMessage> = true;

DEFINE_MESSAGE(PM_GUIDE_AIM_CHANGED);
DEFINE_MESSAGE(PM_GUIDE_SHOW, (int32_t, on));
DEFINE_MESSAGE(PM_GUIDE_HIDE);
