// The codes that the round's caddie ("Caddie") understands, with their arguments. The caddie also takes the shared
// PM_PLAY_MOTION, PM_SET_IDLE_MOTION (p1 the motion's name), PM_SET_AIM (p1 points to the aim angle) and
// PM_SET_POSITION (p1 points to the point).
#pragma once

#include "base/math/vec3.h"
#include "gamedata/basics/item_id.h"
#include "task/typed_messages.h"

#include <string_view>

constexpr std::string_view kCaddieActor = "Caddie";

/// What the camera asks of the current caddie.
struct CaddieFacts {
    bool caddieViewAllowed = true; ///< The camera may look from the caddie's place.
};

enum CaddieMessage : int {
    CM_DODGE = 1,             ///< The shot is struck: dodge the ball if it flies at the caddie.
    CM_SHOT_STRUCK = 2,       ///< Run after the ball, or at once to the named object.
    CM_TURN_SETUP = 3,        ///< Stand by the current player's ball.
    CM_LOOK_AT = 4,           ///< The head follows the point.
    CM_CLEAR_LOOK_AT = 5,     ///< The head turns back, with the body.
    CM_GET_POSITION = 6,      ///< Answers the caddie's place.
    CM_USE_POWER_GAUGE = 7,   ///< The caddie's cheer empties the current player's power gauge.
    CM_CHANGE_OWN_CADDIE = 8, ///< The own user's caddie (0 for none) and its level.
    CM_NOTHING = 9,           ///< Understood, and does nothing.
    CM_RESET_TALK = 10,       ///< Every situation may speak again.
    CM_SAY = 11,              ///< Speaks the situation, even over another line.
    CM_BUBBLE_CLOSED = 12,    ///< From the chat bubble.
    CM_SHOW = 13,
    CM_HIDE = 14,
    CM_SET_RENDER_MODE = 15,
    CM_SET_TUTORIAL_COUNTER = 16,
    CM_GET_FACTS = 17,     ///< Answers what the camera may do with the current caddie; null without one.
    CM_CAMERA_TURNED = 18, ///< By the angle: the aim situations may speak again, later.
    CM_SET_TROUBLE = 19,   ///< From the golfer: no stance is possible.
    CM_SET_YAW = 20,
    CM_RESULT_POSE = 21,  ///< Shows the result's caddie at the point in the motion.
    CM_SWAP_COSTUME = 22, ///< The costume's images, on every caddie of that id and costume.
};

template <>
inline constexpr bool kTypedCodes<CaddieMessage> = true;

DEFINE_MESSAGE(CM_DODGE);
/// Also sent to "NPC" first, with `go` pointing to a flag set to 1 that an NPC may clear to keep the caddie still.
DEFINE_MESSAGE(CM_SHOT_STRUCK, (std::optional<std::string_view>, object), (uint8_t*, go));
DEFINE_MESSAGE(CM_TURN_SETUP);
DEFINE_MESSAGE(CM_LOOK_AT, (const Vec3*, target), (bool, turnBody));
DEFINE_MESSAGE(CM_CLEAR_LOOK_AT);
DEFINE_MESSAGE(CM_GET_POSITION, (Vec3*, position));
DEFINE_MESSAGE(CM_USE_POWER_GAUGE);
DEFINE_MESSAGE(CM_CHANGE_OWN_CADDIE, (ItemTypeId, caddie), (int32_t, level));
DEFINE_MESSAGE(CM_NOTHING);
DEFINE_MESSAGE(CM_RESET_TALK);
DEFINE_MESSAGE(CM_SAY, (uint8_t, situation));
DEFINE_MESSAGE(CM_BUBBLE_CLOSED);
DEFINE_MESSAGE(CM_SHOW);
DEFINE_MESSAGE(CM_HIDE);
DEFINE_MESSAGE(CM_SET_RENDER_MODE, (uint32_t, mode));
DEFINE_MESSAGE(CM_SET_TUTORIAL_COUNTER, (int32_t, counter));
DEFINE_MESSAGE(CM_GET_FACTS, (const CaddieFacts**, facts));
DEFINE_MESSAGE(CM_CAMERA_TURNED, (const float*, angle));
DEFINE_MESSAGE(CM_SET_TROUBLE, (bool, trouble));
DEFINE_MESSAGE(CM_SET_YAW, (const float*, yaw));
DEFINE_MESSAGE(CM_RESULT_POSE, (const Vec3*, position), (std::string_view, motion));
DEFINE_MESSAGE(CM_SWAP_COSTUME, (ItemTypeId, caddie), (ItemTypeId, costume));
