// The codes of the round's caption letters, "Letter", that the rules, the golfer and the replay send. The letters also
// take `PM_SCREEN_RESIZED`.
#pragma once

#include "task/typed_messages.h"

#include <cstdint>
#include <optional>
#include <string_view>

constexpr std::string_view kLetterActor = "Letter";

enum LetterMessage : int {
    LETTER_CLEAR = 0,       ///< The current letter goes; with a text only when its key holds the text.
    LETTER_SHOW = 1,        ///< The letter of that key, for the seconds given (none: until cleared).
    LETTER_FADE_IN = 2,     ///< The current letter fades in again.
    LETTER_FADE_OUT = 3,    ///< The current letter fades out.
    LETTER_VISIBLE = 4,     ///< 1 shows the letters, anything else hides them.
    LETTER_NUMBER = 5,      ///< The letter of that key with a number: {unused, number, scale, colour}.
    LETTER_REPLAY = 6,      ///< The replay icon.
    LETTER_TIME_SCALED = 7, ///< A player sped the round up: the fast-forward icon.
};

template <>
inline constexpr bool kTypedCodes<LetterMessage> = true;

/// What `LETTER_NUMBER` points to.
struct LetterNumber {
    int32_t unused = 0;
    int32_t number = 0;
    int32_t scale = 1;
    uint32_t colour = 0xFFFFFFFF;
};

DEFINE_MESSAGE(LETTER_CLEAR, (std::optional<std::string_view>, key));
/// `atOnce` shows the letter whole at once rather than fading it in.
DEFINE_MESSAGE(LETTER_SHOW, (std::string_view, key), (const float*, seconds), (bool, atOnce));
DEFINE_MESSAGE(LETTER_FADE_IN);
DEFINE_MESSAGE(LETTER_FADE_OUT);
DEFINE_MESSAGE(LETTER_VISIBLE, (int32_t, visible));
DEFINE_MESSAGE(LETTER_NUMBER, (std::string_view, key), (const LetterNumber*, number));
DEFINE_MESSAGE(LETTER_REPLAY);
DEFINE_MESSAGE(LETTER_TIME_SCALED);
