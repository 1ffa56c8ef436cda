// The codes of the round's screen, "Screen", that the main form's buttons and the aiming aids send.
// TODO(round/hud): the screen answers them.
#pragma once

#include "base/math/vec3.h"
#include "gamedata/basics/item_id.h"
#include "task/typed_messages.h"

#include <cstdint>
#include <string_view>

constexpr std::string_view kRoundScreenActor = "Screen";

enum ScreenMessage : int {
    SM_AIM_TURNED = 0,     ///< The aim turned by the angle.
    SM_NEW_SHOT = 1,       ///< A new shot's position.
    SM_TOP_HOLE = 2,       ///< Shows (1) or hides the hole's top picture.
    SM_LIE = 3,            ///< Hides the lie.
    SM_OWN_AIM = 6,        ///< The shooter aims here: the gauge is live.
    SM_OTHERS_AIM = 7,     ///< Another client's player aims, or the shot is over.
    SM_POWER_PROGRESS = 9, ///< How far the power shot has built up, 0 to 1.
    SM_FULL_POWER = 10,    ///< The swing's power click came at the top.
    SM_SHOT_STRUCK = 11,   ///< The shot left the club.
    SM_SLOPE_PROFILE = 13, ///< Steps to the pin, columns - 1, the heights along the putt (during the call) or null.
    SM_RING_ON = 17,       ///< The camera ring was switched on.
    SM_TURN_BANNER = 18,   ///< The hole's start banner.
    SM_BANNER_TO_CORNER = 19,
    SM_SHOT_EVALUATION = 20, ///< 1 when the hole ended without a holed ball.
    SM_HOLE_SETTLED = 23,
    SM_SET_BALL = 25, ///< The ball item that the followed player plays.
    SM_AFTER_TIME_OUT = 26,
    SM_CUP_READOUT = 38,
    SM_RELOAD_PLAYERS = 40,    ///< The room's players have changed.
    SM_ZEL_BATTLE_RESULT = 42, ///< 1 won, 0 no winner, -1 lost, and the Zel.
    SM_ZEL_COINS = 43,
    SM_SHOT_AIM_OFFSET = 34,    ///< The HUD's aim offset of the shot, written into the vector.
    SM_BALL_AT_REST = 45,       ///< The flight's last sample was shown.
    SM_DECLARE_UNPLAYABLE = 46, ///< Acts only while the player aims or looks around.
    SM_REQUEST_PAUSE = 47,      ///< At most twice a round.
    SM_OPEN_CHAT_FUNCTIONS = 48,
    SM_GUILD_SCORES = 49, ///< The two guilds' scores.
};

template <>
inline constexpr bool kTypedCodes<ScreenMessage> = true;

DEFINE_MESSAGE(SM_AIM_TURNED, (const float*, delta));
DEFINE_MESSAGE(SM_NEW_SHOT);
DEFINE_MESSAGE(SM_TOP_HOLE, (int32_t, show));
DEFINE_MESSAGE(SM_LIE);
DEFINE_MESSAGE(SM_OWN_AIM);
DEFINE_MESSAGE(SM_OTHERS_AIM);
DEFINE_MESSAGE(SM_POWER_PROGRESS, (float, progress));
DEFINE_MESSAGE(SM_FULL_POWER);
DEFINE_MESSAGE(SM_SHOT_STRUCK);
DEFINE_MESSAGE(SM_SHOT_AIM_OFFSET, (Vec3*, offset));
DEFINE_MESSAGE(SM_BALL_AT_REST);
DEFINE_MESSAGE(SM_TURN_BANNER);
DEFINE_MESSAGE(SM_BANNER_TO_CORNER);
DEFINE_MESSAGE(SM_SHOT_EVALUATION, (int32_t, withoutHoling));
DEFINE_MESSAGE(SM_HOLE_SETTLED);
DEFINE_MESSAGE(SM_AFTER_TIME_OUT);
DEFINE_MESSAGE(SM_CUP_READOUT);
DEFINE_MESSAGE(SM_ZEL_BATTLE_RESULT, (int32_t, result), (int32_t, zel));
DEFINE_MESSAGE(SM_ZEL_COINS);
DEFINE_MESSAGE(SM_SLOPE_PROFILE, (int32_t, steps), (int32_t, lastColumn), (const float*, heights));
DEFINE_MESSAGE(SM_RING_ON);
DEFINE_MESSAGE(SM_DECLARE_UNPLAYABLE);
DEFINE_MESSAGE(SM_REQUEST_PAUSE);
DEFINE_MESSAGE(SM_OPEN_CHAT_FUNCTIONS);
DEFINE_MESSAGE(SM_SET_BALL, (ItemTypeId, ball));
DEFINE_MESSAGE(SM_RELOAD_PLAYERS);
DEFINE_MESSAGE(SM_GUILD_SCORES, (uint16_t, first), (uint16_t, second));
