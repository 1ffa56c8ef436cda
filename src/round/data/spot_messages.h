// The codes that the round's landing spot ("Spot") understands, with their arguments. Its shared code `PM_SET_AIM`
// (p1 points to the new aim) comes from task/actor_message.h.
#pragma once

#include "base/math/vec3.h"
#include "task/typed_messages.h"

#include <cstdint>
#include <string_view>

constexpr std::string_view kSpotActor = "Spot";

enum SpotMessage : int {
    PM_SPOT_AIM_TURNED = 0, ///< The aim turned by the angle.
    PM_SPOT_GET_SPOT = 2,   ///< Answers the landing point that is shown.
    PM_SPOT_SHOW = 3,
    PM_SPOT_HIDE = 4,
    PM_SPOT_RECOMPUTE = 5,     ///< Also: a click on the overhead view asks for no turn.
    PM_SPOT_CLICK_TURN = 6,    ///< A click starts an automatic turn towards the point.
    PM_SPOT_TURN_PROGRESS = 7, ///< 0..1 of the automatic turn.
    PM_SPOT_MARK_MOVED = 8,    ///< A thirty-player round's user played a shot on the hole.
    PM_SPOT_SET_VISIBLE = 9,   ///< Visible when the value is 1.
    PM_SPOT_MARK_HOLE = 10,    ///< A thirty-player round's user is on the hole, at its tee.
    PM_SPOT_GET_WANDER = 11,   ///< Answers the signed angle between the shown spot and the aim line.
};

template <>
inline constexpr bool kTypedCodes<SpotMessage> = true;

DEFINE_MESSAGE(PM_SPOT_AIM_TURNED, (const float*, delta));
DEFINE_MESSAGE(PM_SPOT_GET_SPOT, (Vec3*, spot));
DEFINE_MESSAGE(PM_SPOT_SHOW);
DEFINE_MESSAGE(PM_SPOT_HIDE);
DEFINE_MESSAGE(PM_SPOT_RECOMPUTE);
DEFINE_MESSAGE(PM_SPOT_CLICK_TURN, (const float*, aim), (const Vec3*, point));
DEFINE_MESSAGE(PM_SPOT_TURN_PROGRESS, (const float*, progress));
DEFINE_MESSAGE(PM_SPOT_MARK_MOVED, (uint32_t, roomUser), (uint32_t, hole));
DEFINE_MESSAGE(PM_SPOT_SET_VISIBLE, (int32_t, value));
DEFINE_MESSAGE(PM_SPOT_MARK_HOLE, (uint32_t, roomUser), (uint32_t, hole));
DEFINE_MESSAGE(PM_SPOT_GET_WANDER, (float*, angle));
