// The codes of the round's speech balloons ("Bubble") that the caddie sends.
#pragma once

#include "base/math/vec3.h"
#include "task/typed_messages.h"

#include <string_view>

constexpr std::string_view kBubbleActor = "Bubble";

enum BubbleMessage : int {
    BM_SAY = 0,    ///< The caddie's line in a balloon above the point, which must outlive the balloon.
    BM_SAY_AT = 1, ///< The same in the second balloon.
};

template <>
inline constexpr bool kTypedCodes<BubbleMessage> = true;

DEFINE_MESSAGE(BM_SAY, (std::string_view, text), (const Vec3*, above));
DEFINE_MESSAGE(BM_SAY_AT, (std::string_view, text), (const Vec3*, above));
