// The codes of the round's shot clock, "Clock", that the rules send; `PM_RESET` sets it back to the room's limit.
#pragma once

#include "task/typed_messages.h"

#include <string_view>

constexpr std::string_view kClockActor = "Clock";
constexpr std::string_view kLogoActor = "Logo";

enum ClockMessage : int {
    CLOCK_START = 0, ///< A new turn: the clock runs.
    CLOCK_STOP = 1,  ///< The swing started.
};

/// The course logo draws nothing after this.
enum LogoMessage : int {
    LOGO_END = 0,
};

template <>
inline constexpr bool kTypedCodes<ClockMessage> = true;
template <>
inline constexpr bool kTypedCodes<LogoMessage> = true;

DEFINE_MESSAGE(CLOCK_START);
DEFINE_MESSAGE(CLOCK_STOP);
DEFINE_MESSAGE(LOGO_END);
