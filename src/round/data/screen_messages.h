// The codes of the round's screen, "Screen", that the rules, the main form's buttons, the clock, the tutorial and the
// aiming aids send. The screen also takes `PM_SET_AIM` and `PM_SCREEN_RESIZED`, and the chat line's new lines.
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
    SM_UPDATE_NOTICE = 4,  ///< "Updated!!" for a second.
    SM_SHOW_HUD = 5,       ///< 1 shows the whole HUD, anything else hides it.
    SM_OWN_AIM = 6,        ///< The shooter aims here: the gauge is live.
    SM_OTHERS_AIM = 7,     ///< Another client's player aims, or the shot is over.
    SM_CLOCK_TICK = 8,     ///< The shot clock's colour and hand angle (radians).
    SM_POWER_PROGRESS = 9, ///< How far the power shot has built up, 0 to 1.
    SM_FULL_POWER = 10,    ///< The swing's power click came at the top.
    SM_SHOT_STRUCK = 11,   ///< The shot left the club.
    SM_SLOPE_PROFILE = 13, ///< Steps to the pin, columns - 1, the heights along the putt (during the call) or null.
    SM_NEW_TURN = 14,
    SM_GAUGE_CLICKS_ON = 15, ///< Clicks on the gauge may start the swing.
    SM_GAUGE_CLICKS_OFF = 16,
    SM_RING_ON = 17,     ///< The camera ring was switched on.
    SM_TURN_BANNER = 18, ///< The hole's start banner.
    SM_BANNER_TO_CORNER = 19,
    SM_SHOT_EVALUATION = 20, ///< 1 when the hole ended without a holed ball.
    SM_BONUS_RESTART = 21,
    SM_BONUS_SKIP = 22,
    SM_HOLE_SETTLED = 23,
    SM_BONUS_FINISHED = 24, ///< Answers whether the bonus panel has settled.
    SM_SET_BALL = 25,       ///< The ball item that the followed player plays.
    SM_AFTER_TIME_OUT = 26,
    SM_LESSON_STEP = 27,  ///< A lesson step began (1: its banner blinks, then the tutorial goes on) or went back (0).
    SM_LESSON_TITLE = 28, ///< The lesson's title slides in again.
    SM_LESSON_FLAG = 29,  ///< The current lesson element: 0 off and blinking, 1 off, 2 on.
    SM_PANEL_SHOW = 30,   ///< The players' boxes at once.
    SM_BANNER_BLINK = 31,
    SM_CUP_READOUT = 38,
    SM_RELOAD_PLAYERS = 40,    ///< The room's players have changed.
    SM_ZEL_BATTLE_RESULT = 42, ///< 1 won, 0 no winner, -1 lost, and the Zel.
    SM_ZEL_COINS = 43,
    SM_SKINS_CURRENT = 44,
    SM_SHOT_AIM_OFFSET = 34, ///< The HUD's aim offset of the shot, written into the vector.
    SM_LIE_FACTOR = 35,      ///< Answers the lie's power factor.
    SM_PANEL_FADE_IN = 36,
    SM_PANEL_HIDE = 37,
    SM_TOP_HOLE_VALUES = 39,    ///< Answers the top-hole readout's two values.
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
DEFINE_MESSAGE(SM_UPDATE_NOTICE);
DEFINE_MESSAGE(SM_SHOW_HUD, (int32_t, show));
DEFINE_MESSAGE(SM_CLOCK_TICK, (uint32_t, colour), (const float*, angle));
DEFINE_MESSAGE(SM_NEW_TURN);
DEFINE_MESSAGE(SM_GAUGE_CLICKS_ON);
DEFINE_MESSAGE(SM_GAUGE_CLICKS_OFF);
DEFINE_MESSAGE(SM_BONUS_RESTART);
DEFINE_MESSAGE(SM_BONUS_SKIP);
DEFINE_MESSAGE(SM_BONUS_FINISHED, (uint8_t*, finished));
DEFINE_MESSAGE(SM_LESSON_STEP, (int32_t, started));
DEFINE_MESSAGE(SM_LESSON_TITLE);
DEFINE_MESSAGE(SM_LESSON_FLAG, (int32_t, mode));
DEFINE_MESSAGE(SM_PANEL_SHOW);
DEFINE_MESSAGE(SM_BANNER_BLINK);
DEFINE_MESSAGE(SM_LIE_FACTOR, (float*, factor));
DEFINE_MESSAGE(SM_PANEL_FADE_IN);
DEFINE_MESSAGE(SM_PANEL_HIDE);
DEFINE_MESSAGE(SM_TOP_HOLE_VALUES, (int32_t*, first), (int32_t*, second));
DEFINE_MESSAGE(SM_SKINS_CURRENT);
DEFINE_MESSAGE(SM_OWN_AIM);
DEFINE_MESSAGE(SM_OTHERS_AIM);
DEFINE_MESSAGE(SM_POWER_PROGRESS, (float, progress));
DEFINE_MESSAGE(SM_FULL_POWER);
DEFINE_MESSAGE(SM_SHOT_STRUCK, (uint32_t, shotFlags));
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
