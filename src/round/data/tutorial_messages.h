// The codes of the tutorial, "Tutorial", that others send it.
#pragma once

#include "task/typed_messages.h"

#include <array>

constexpr std::string_view kTutorialActor = "Tutorial";

enum TutorialMessage : int {
    TM_CONTINUE = 0,     ///< The step's pose or banner is over: the lesson goes on.
    TM_LESSON_OVER = 1,  ///< The lesson's shot or putt is over: the next lesson is offered.
    TM_SCREEN_POINT = 2, ///< The point on the screen that a hint points at.
    TM_NEXT_STEP = 3,    ///< The player asked for the next step from the quit form.
};

template <>
inline constexpr bool kTypedCodes<TutorialMessage> = true;

DEFINE_MESSAGE(TM_CONTINUE);
DEFINE_MESSAGE(TM_LESSON_OVER);
/// Two floats: x and y.
using TutorialScreenPoint = std::array<float, 2>;
DEFINE_MESSAGE(TM_SCREEN_POINT, (const TutorialScreenPoint*, point));
DEFINE_MESSAGE(TM_NEXT_STEP);
