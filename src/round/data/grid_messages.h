// The codes that the round's slope grid ("Grid") understands, with their arguments. Its shared code `PM_SET_AIM`
// (p1 points to the new aim) comes from task/actor_message.h.
#pragma once

#include "base/math/vec3.h"
#include "task/typed_messages.h"

#include <cstdint>
#include <string_view>

constexpr std::string_view kGridActor = "Grid";

enum GridMessage : int {
    PM_GRID_AIM_TURNED = 0, ///< The aim turned by the angle; the grid is rebuilt.
    PM_GRID_SETUP = 1,      ///< A new centre, if given, and the layout chosen again.
    PM_GRID_SHOW = 2,
    PM_GRID_HIDE = 3,      ///< Not while the ball's path is marked.
    PM_GRID_GET_SIZE = 4,  ///< Answers the spacing and the number of columns in effect.
    PM_GRID_MARK_PATH = 5, ///< Marks the cells that the moving ball crosses while the pointer is set.
    PM_GRID_FIND_HOLE = 7,
};

template <>
inline constexpr bool kTypedCodes<GridMessage> = true;

DEFINE_MESSAGE(PM_GRID_AIM_TURNED, (const float*, delta));
DEFINE_MESSAGE(PM_GRID_SETUP, (const Vec3*, centre));
DEFINE_MESSAGE(PM_GRID_SHOW);
DEFINE_MESSAGE(PM_GRID_HIDE);
DEFINE_MESSAGE(PM_GRID_GET_SIZE, (float*, spacing), (int32_t*, columns));
DEFINE_MESSAGE(PM_GRID_MARK_PATH, (bool, on));
DEFINE_MESSAGE(PM_GRID_FIND_HOLE);
