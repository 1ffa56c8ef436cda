// The codes of the round's effect actor ("Effect"), which plays the round effects and the named ".eft" emitters, with
// their arguments. The rules send them at the strike, at the contacts of the replayed ball and at the hole's end.
#pragma once

#include "base/math/vec3.h"
#include "task/typed_messages.h"

#include <string_view>

constexpr std::string_view kEffectActor = "Effect";

/// Where a named emitter plays: message EM_EMITTER's record.
struct EmitterPlacement {
    Vec3 position;
    float floorHeight = 0;
    float duration = 0; ///< Above 0 replaces the file's.
};

enum EffectMessage : int {
    EM_SHOCKWAVE = 0, ///< The power shot's ring.
    EM_IMPACT_SPARKS = 2,
    EM_GRASS = 3, ///< Blades thrown from the ball.
    EM_BUNKER_SAND = 4,
    EM_BUNKER_PUFF = 5,
    EM_EMITTER = 6, ///< Starts the ".eft" emitter of that base name, loaded on first use.
    EM_DUST = 7,
    EM_CONTACT_SPARKS = 8, ///< At the contact point of a flight sample.
    EM_STOP_EMITTER = 9,   ///< No name: every emitter.
    EM_RIPPLE = 10,
    EM_CLEAR = 11, ///< Ends every round effect but the hole marker.
    EM_MARKER_FADE_IN = 12,
    EM_MARKER_FADE_OUT = 13,
    EM_MARKER_SHOW = 14,
    EM_MARKER_HIDE = 15,
    EM_COINS = 17,  ///< At the pin, or with `atBall` at the ball.
    EM_VORTEX = 18, ///< At the pin (`atBall` 0) or the ball; the turn is a tenth of `turn` radians an update.
    EM_END_DARKENING = 19,
    EM_STARDUST = 20, ///< Hides the ball until it comes down.
    EM_COMET = 21,
};

template <>
inline constexpr bool kTypedCodes<EffectMessage> = true;

DEFINE_MESSAGE(EM_SHOCKWAVE);
DEFINE_MESSAGE(EM_IMPACT_SPARKS);
DEFINE_MESSAGE(EM_GRASS, (int32_t, count), (const Vec3*, baseVelocity));
DEFINE_MESSAGE(EM_BUNKER_SAND);
DEFINE_MESSAGE(EM_BUNKER_PUFF);
DEFINE_MESSAGE(EM_EMITTER, (std::string_view, name), (const EmitterPlacement*, placement));
DEFINE_MESSAGE(EM_DUST);
DEFINE_MESSAGE(EM_CONTACT_SPARKS, (int32_t, sample));
DEFINE_MESSAGE(EM_STOP_EMITTER, (std::optional<std::string_view>, name));
DEFINE_MESSAGE(EM_RIPPLE);
DEFINE_MESSAGE(EM_CLEAR);
DEFINE_MESSAGE(EM_MARKER_FADE_IN);
DEFINE_MESSAGE(EM_MARKER_FADE_OUT);
DEFINE_MESSAGE(EM_MARKER_SHOW);
DEFINE_MESSAGE(EM_MARKER_HIDE);
DEFINE_MESSAGE(EM_COINS, (int32_t, coins), (int32_t, atBall));
DEFINE_MESSAGE(EM_VORTEX, (int32_t, atBall), (float, turn));
DEFINE_MESSAGE(EM_END_DARKENING);
DEFINE_MESSAGE(EM_STARDUST);
DEFINE_MESSAGE(EM_COMET);
