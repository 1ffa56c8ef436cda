// The codes that the round's rule object ("GolfRule") and player ("Player") understand, with their arguments. Every
// sender goes through `Send<CODE>(actor, ...)` and the receiver through `Unpack<CODE>(message)`; a pointer argument
// points to the sender's value, which the receiver reads or answers into before the call returns. The chat codes of
// "GolfRule", which the shared chat sends from outside the round, are in task/messages/actor_messages.h.
#pragma once

#include "base/math/matrix43.h"
#include "base/math/vec3.h"
#include "gamedata/basics/item_id.h"
#include "gamedata/basics/user_basics.h"
#include "round/data/round_states.h"
#include "task/typed_messages.h"

#include <array>
#include <optional>
#include <string>

class VFrame;
struct ShotRecord;

constexpr std::string_view kPlayerActor = "Player";

enum GolfRuleMessage : int {
    PM_SET_GRID_POSITION = 2, ///< The hole's grid object on the ground, from the course background.
    PM_SHOT_BUTTON = 4,
    PM_SET_SWING_READY = 5, ///< From the player when the address motion allows the swing.
    PM_SET_STATE = 6,       ///< Any actor enters a `RoundState`.
    PM_NET_SHOT_RESULT = 7, ///< The shooter's result entry is in the document.
    PM_NET_SHOT_DATA = 8,   ///< A relayed shot record, and the slot of the player who sent it.
    PM_NET_SHOOTER_EVENT = 9,
    PM_NET_TIME_OVER = 10,
    PM_NET_NEXT_TURN = 11,
    PM_NET_NEXT_HOLE = 12,
    PM_NET_GAME_END = 13,
    PM_NET_GAMESYNC_START = 14, ///< Offline the course background sends it with slot 0.
    PM_NET_PLAYER_LEFT = 15,
    PM_NET_SHOT_END = 16,
    PM_PAUSE_NOTICE = 17,
    PM_SAVE_SHOT = 18,
    PM_LOAD_SHOT = 19,
    PM_SET_TUTORIAL_BALL_MODE = 20,
    PM_SET_INPUT_LOCK = 21,
    PM_PLACE_BALL = 22,
    PM_GET_VIEW_RANGE = 23,
    PM_GET_SLOPE_FACTOR = 24,
    PM_NET_DROP_BALL = 26,
    PM_DROP_BALL_OFFLINE = 27,
    PM_NET_ROUND_ABORTED = 28,
    PM_TOGGLE_AI = 29,
    PM_SET_DEBUG_FLAGS = 30,
    PM_COPY_ITEM_SLOTS = 31,
    PM_NET_SEND_SHOT_END = 32,
    PM_SHOW_TEXT = 33, ///< From the screen: a notice to show, such as a refused pause.
    PM_NET_TEESHOT_READY_ACK = 34,
    PM_NET_OPPONENT_LEFT_GO_STOP = 35,
    PM_GET_CHAT_TEXT = 37,
    // 38, a name to whisper to, is PM_ADD_CHAT_TARGET among the codes that come from outside the round.
    PM_SELECT_LAST_CHAT_TARGET = 39,
    PM_NET_ADD_CHAT_TARGET = 40,
    PM_PLAY_STATE_MUSIC = 44,
    PM_REPLAY_SHOT = 45,
    PM_TOGGLE_CHAT_SIZE = 46,
    PM_RESET_TO_TEE = 48,
    PM_PUTT_FINISHED = 49,
    PM_SET_TUNING_A = 50,
    PM_NET_CANCEL_SHOT = 51,
    PM_SET_TUNING_B = 52,
    PM_ROUND_STARTED = 53,
    PM_SET_SHOT_BLOCK = 54,
    PM_NET_HOLE_FINISHED = 55,
    PM_NET_HOLE_WINNER = 56,
    PM_NET_ONELINE_QUEUE = 57,
    PM_NET_SHOT_REFUSED = 58, ///< The turn holder's shot could not be played: the server's next word is awaited.
    PM_HOLE_NOT_LOADED = 59,  ///< From the course background: the round ends with the damaged-file notice.
};

/// Why a round ends early (`PM_NET_ROUND_ABORTED`).
enum class RoundAbort : uint32_t {
    None = 0,         ///< In the caddie lessons, the lesson's own end.
    Leave = 1,        ///< Back to the previous task at once.
    OpponentLeft = 2, ///< A notice first.
};

enum PlayerMessage : int {
    PM_PLAYER_SWING = 0,
    PM_PLAYER_READY_MOTION = 1,
    PM_PLAYER_SIDESTEP = 2,
    PM_PLAYER_GET_YAW = 3,
    PM_PLAYER_TURN_SETUP = 4,
    PM_PLAYER_FIND_FRAME = 5,
    PM_PLAYER_GET_LEAN = 7,
    PM_PLAYER_SET_SEE_THROUGH = 8,
    PM_PLAYER_STANCE_TEST = 9,
    PM_PLAYER_START_SWING = 10,
    PM_PLAYER_EQUIP_ITEM = 12,
    PM_PLAYER_SHOW = 13,
    PM_PLAYER_HIDE = 14,
    PM_PLAYER_SET_RENDER_MODE = 15,
    PM_PLAYER_AWARD_POSES = 16,
    PM_PLAYER_GET_SWING_STATE = 19,
    PM_PLAYER_REBUILD_OWN = 20,
    PM_PLAYER_SET_CLUB_SET = 21,
    PM_PLAYER_POWER_READY = 22,
    PM_PLAYER_SET_POWER_SHOT = 23,
    PM_PLAYER_MATCH_POSE = 24,
    PM_PLAYER_LADDER_POSE = 25,
    PM_PLAYER_ZEL_BATTLE_POSE = 26,
    PM_PLAYER_AFTER_SHOT = 27,
    PM_PLAYER_GET_HEAD_MATRIX = 28,
    PM_PLAYER_SET_CLUB_VISIBLE = 29,
    PM_PLAYER_CHOOSE_SWING = 30,
};

template <>
inline constexpr bool kTypedCodes<GolfRuleMessage> = true;
template <>
inline constexpr bool kTypedCodes<PlayerMessage> = true;

DEFINE_MESSAGE(PM_SET_GRID_POSITION, (const Vec3*, position));
DEFINE_MESSAGE(PM_SHOT_BUTTON);
DEFINE_MESSAGE(PM_SET_SWING_READY, (bool, ready));
DEFINE_MESSAGE(PM_SET_STATE, (RoundState, state));
DEFINE_MESSAGE(PM_NET_SHOT_RESULT);
DEFINE_MESSAGE(PM_NET_SHOT_DATA, (const ShotRecord*, shot), (uint8_t, slot));
DEFINE_MESSAGE(PM_NET_SHOT_REFUSED);
DEFINE_MESSAGE(PM_HOLE_NOT_LOADED);
DEFINE_MESSAGE(PM_NET_SHOOTER_EVENT);
DEFINE_MESSAGE(PM_NET_TIME_OVER, (uint32_t, connectionId));
DEFINE_MESSAGE(PM_NET_NEXT_TURN, (uint32_t, connectionId));
DEFINE_MESSAGE(PM_NET_NEXT_HOLE);
DEFINE_MESSAGE(PM_NET_GAME_END);
DEFINE_MESSAGE(PM_NET_GAMESYNC_START, (uint8_t, firstSlot));
DEFINE_MESSAGE(PM_NET_PLAYER_LEFT, (uint32_t, connectionId));
DEFINE_MESSAGE(PM_NET_SHOT_END);
DEFINE_MESSAGE(PM_PAUSE_NOTICE, (bool, open), (std::string_view, text));
DEFINE_MESSAGE(PM_SAVE_SHOT, (std::string_view, name));
DEFINE_MESSAGE(PM_LOAD_SHOT, (std::string_view, name));
DEFINE_MESSAGE(PM_SET_TUTORIAL_BALL_MODE, (bool, on), (int32_t, firstStop), (int32_t, secondStop));
DEFINE_MESSAGE(PM_SET_INPUT_LOCK, (bool, locked));
/// The ball goes under the object and aims at the target, or along the hole's route without one.
DEFINE_MESSAGE(PM_PLACE_BALL, (std::string_view, object), (std::optional<std::string_view>, target));
/// The answer's two floats: the shot view's reach less 7 and the HUD's base line less 22.
using ViewRange = std::array<float, 2>;
DEFINE_MESSAGE(PM_GET_VIEW_RANGE, (ViewRange*, range));
DEFINE_MESSAGE(PM_GET_SLOPE_FACTOR, (float*, factor));
DEFINE_MESSAGE(PM_NET_DROP_BALL, (const Vec3*, position));
DEFINE_MESSAGE(PM_DROP_BALL_OFFLINE, (const Vec3*, position));
DEFINE_MESSAGE(PM_NET_ROUND_ABORTED, (RoundAbort, reason));
DEFINE_MESSAGE(PM_TOGGLE_AI, (uint8_t, slot));
DEFINE_MESSAGE(PM_SET_DEBUG_FLAGS, (uint32_t, flags));
DEFINE_MESSAGE(PM_COPY_ITEM_SLOTS);
DEFINE_MESSAGE(PM_NET_SEND_SHOT_END);
DEFINE_MESSAGE(PM_NET_TEESHOT_READY_ACK);
DEFINE_MESSAGE(PM_NET_OPPONENT_LEFT_GO_STOP);
/// Empty without a chat input.
DEFINE_MESSAGE(PM_GET_CHAT_TEXT, (std::optional<std::string>*, text));
DEFINE_MESSAGE(PM_SHOW_TEXT, (std::string_view, text));
DEFINE_MESSAGE(PM_SELECT_LAST_CHAT_TARGET);
DEFINE_MESSAGE(PM_NET_ADD_CHAT_TARGET, (std::string_view, nickname));
DEFINE_MESSAGE(PM_PLAY_STATE_MUSIC);
DEFINE_MESSAGE(PM_REPLAY_SHOT);
DEFINE_MESSAGE(PM_TOGGLE_CHAT_SIZE);
DEFINE_MESSAGE(PM_RESET_TO_TEE);
DEFINE_MESSAGE(PM_PUTT_FINISHED);
DEFINE_MESSAGE(PM_SET_TUNING_A, (float, value));
DEFINE_MESSAGE(PM_NET_CANCEL_SHOT);
DEFINE_MESSAGE(PM_SET_TUNING_B, (float, value));
DEFINE_MESSAGE(PM_ROUND_STARTED);
DEFINE_MESSAGE(PM_SET_SHOT_BLOCK, (bool, blocked));
DEFINE_MESSAGE(PM_NET_HOLE_FINISHED, (UserNumber, user));
DEFINE_MESSAGE(PM_NET_HOLE_WINNER, (UserNumber, user), (uint8_t, hole));
DEFINE_MESSAGE(PM_NET_ONELINE_QUEUE, (uint32_t, waiting), (uint32_t, waitMs));

DEFINE_MESSAGE(PM_PLAYER_SWING);
DEFINE_MESSAGE(PM_PLAYER_READY_MOTION);
DEFINE_MESSAGE(PM_PLAYER_SIDESTEP, (const float*, yawChange));
DEFINE_MESSAGE(PM_PLAYER_GET_YAW, (float*, yaw));
DEFINE_MESSAGE(PM_PLAYER_TURN_SETUP);
DEFINE_MESSAGE(PM_PLAYER_FIND_FRAME, (VFrame**, frame), (std::string_view, name));
DEFINE_MESSAGE(PM_PLAYER_GET_LEAN, (float*, lean));
DEFINE_MESSAGE(PM_PLAYER_SET_SEE_THROUGH, (bool, seeThrough));
DEFINE_MESSAGE(PM_PLAYER_STANCE_TEST, (const Vec3*, ball));
DEFINE_MESSAGE(PM_PLAYER_START_SWING);
DEFINE_MESSAGE(PM_PLAYER_EQUIP_ITEM, (ItemTypeId, item));
DEFINE_MESSAGE(PM_PLAYER_SHOW);
DEFINE_MESSAGE(PM_PLAYER_HIDE);
DEFINE_MESSAGE(PM_PLAYER_SET_RENDER_MODE, (uint32_t, mode));
DEFINE_MESSAGE(PM_PLAYER_AWARD_POSES);
DEFINE_MESSAGE(PM_PLAYER_GET_SWING_STATE, (int32_t*, state));
DEFINE_MESSAGE(PM_PLAYER_REBUILD_OWN);
DEFINE_MESSAGE(PM_PLAYER_SET_CLUB_SET, (ItemTypeId, clubSet), (uint32_t, flag));
DEFINE_MESSAGE(PM_PLAYER_POWER_READY);
DEFINE_MESSAGE(PM_PLAYER_SET_POWER_SHOT, (bool, armed));
DEFINE_MESSAGE(PM_PLAYER_MATCH_POSE, (const Vec3*, position), (std::string_view, motion),
               (std::string_view, secondMotion));
DEFINE_MESSAGE(PM_PLAYER_LADDER_POSE, (const Vec3*, position), (std::string_view, motion));
DEFINE_MESSAGE(PM_PLAYER_ZEL_BATTLE_POSE, (const Vec3*, position), (std::string_view, motion));
DEFINE_MESSAGE(PM_PLAYER_AFTER_SHOT);
DEFINE_MESSAGE(PM_PLAYER_GET_HEAD_MATRIX, (uint8_t, slot), (Matrix43*, matrix));
DEFINE_MESSAGE(PM_PLAYER_SET_CLUB_VISIBLE, (bool, visible));
/// Answers the swing's impact time.
DEFINE_MESSAGE(PM_PLAYER_CHOOSE_SWING, (float*, impactTime), (uint32_t, shotFlags));
