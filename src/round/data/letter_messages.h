// The codes of the round's caption letters, "Letter", that the rules send.
// TODO(round/hud): the letters answer them.
#pragma once

#include "task/typed_messages.h"

#include <optional>
#include <string_view>

constexpr std::string_view kLetterActor = "Letter";

enum LetterMessage : int {
    LETTER_CLEAR = 0,       ///< The current letter goes; with a text only when its key holds the text.
    LETTER_SHOW = 1,        ///< The letter of that key, for the seconds given (none: until cleared).
    LETTER_TIME_SCALED = 7, ///< A player sped the round up.
};

template <>
inline constexpr bool kTypedCodes<LetterMessage> = true;

DEFINE_MESSAGE(LETTER_CLEAR, (std::optional<std::string_view>, key));
DEFINE_MESSAGE(LETTER_SHOW, (std::string_view, key), (const float*, seconds));
DEFINE_MESSAGE(LETTER_TIME_SCALED);
