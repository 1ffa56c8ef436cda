// The codes of the round's gallery ("Gallery"), which reacts to the shots aloud, and of its ambient sounds
// ("Ambient"). Neither takes arguments.
#pragma once

#include "task/typed_messages.h"

#include <string_view>

constexpr std::string_view kGalleryActor = "Gallery";
constexpr std::string_view kAmbientActor = "Ambient";

enum GalleryMessage : int {
    GM_STRIKE_APPLAUSE = 3, ///< A good strike.
    GM_PUTT_APPLAUSE = 4,   ///< A long putt that ends near the cup.
    GM_GASP = 5,
    GM_OBJECT_HIT = 6, ///< The ball struck a course object; the "ah" holds for three seconds.
    GM_MISS_SWING = 7,
    GM_NEAR_MISS = 8,
    GM_BALL_AT_REST = 9, ///< With the special ball, its own voice.
    GM_IN_BUNKER = 10,   ///< Likewise.
    GM_AH = 11,
    GM_AH_AGAIN = 12,
    GM_SIGH = 13,
    GM_OFF_THE_GREEN = 14,
    GM_OH = 15,
    GM_QUIET = 16,
    GM_CHEER = 17, ///< With the special ball, its own voice.
};

enum AmbientMessage : int {
    AM_STOP = 2, ///< Stops every emitter's sound.
};

template <>
inline constexpr bool kTypedCodes<GalleryMessage> = true;
template <>
inline constexpr bool kTypedCodes<AmbientMessage> = true;

DEFINE_MESSAGE(GM_STRIKE_APPLAUSE);
DEFINE_MESSAGE(GM_PUTT_APPLAUSE);
DEFINE_MESSAGE(GM_GASP);
DEFINE_MESSAGE(GM_OBJECT_HIT);
DEFINE_MESSAGE(GM_MISS_SWING);
DEFINE_MESSAGE(GM_NEAR_MISS);
DEFINE_MESSAGE(GM_BALL_AT_REST);
DEFINE_MESSAGE(GM_IN_BUNKER);
DEFINE_MESSAGE(GM_AH);
DEFINE_MESSAGE(GM_AH_AGAIN);
DEFINE_MESSAGE(GM_SIGH);
DEFINE_MESSAGE(GM_OFF_THE_GREEN);
DEFINE_MESSAGE(GM_OH);
DEFINE_MESSAGE(GM_QUIET);
DEFINE_MESSAGE(GM_CHEER);
DEFINE_MESSAGE(AM_STOP);
