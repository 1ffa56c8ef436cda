// The codes of the round's chat bubble ("Bubble") and its big letters ("Letter") that the golfer and the caddie send.
// TODO(round/hud): the bubble and the letters answer them.
#pragma once

#include "base/math/vec3.h"
#include "task/typed_messages.h"

#include <string_view>

constexpr std::string_view kBubbleActor = "Bubble";
constexpr std::string_view kLetterActor = "Letter";

enum BubbleMessage : int {
    BM_SAY = 0, ///< A line in a bubble above the point, which must outlive the bubble.
};

enum LetterMessage : int {
    LM_LETTER_HIDE = 0, ///< The named letters go.
    LM_LETTER_SHOW = 1, ///< The named letters stay until hidden when `held` is 1.
};

template <>
inline constexpr bool kTypedCodes<BubbleMessage> = true;
template <>
inline constexpr bool kTypedCodes<LetterMessage> = true;

DEFINE_MESSAGE(BM_SAY, (std::string_view, text), (const Vec3*, above));
DEFINE_MESSAGE(LM_LETTER_HIDE, (std::string_view, name));
DEFINE_MESSAGE(LM_LETTER_SHOW, (std::string_view, name), (int32_t, unused), (int32_t, held));
