// The codes of the tutorial, "Tutorial", that others send it.
#pragma once

#include "task/typed_messages.h"

constexpr std::string_view kTutorialActor = "Tutorial";

enum TutorialMessage : int {
    TM_CONTINUE = 0,    ///< The step's pose or banner is over: the lesson goes on.
    TM_LESSON_OVER = 1, ///< The lesson's shot or putt is over: the next lesson is offered.
    TM_NEXT_STEP = 3,   ///< The player asked for the next step from the quit form.
};

template <>
inline constexpr bool kTypedCodes<TutorialMessage> = true;

DEFINE_MESSAGE(TM_CONTINUE);
DEFINE_MESSAGE(TM_LESSON_OVER);
DEFINE_MESSAGE(TM_NEXT_STEP);
