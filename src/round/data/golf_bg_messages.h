// The codes of the round's course background ("GolfBg") and of the lobby's 3D background, with their arguments.
#pragma once

#include "base/math/vec3.h"
#include "task/typed_messages.h"

#include <cstdint>
#include <string_view>
#include <vector>

constexpr std::string_view kGolfBgActor = "GolfBg";

enum GolfBgMessage : int {
    BG_RELOAD_SKY = 1,
    BG_SET_SKY_TINT = 2,     ///< ARGB.
    BG_LOAD_NEXT_HOLE = 3,   ///< The hole of the document's hole number.
    BG_GET_FLYOVER_PATH = 4, ///< Fills the list with the hole's fly-over path.
    BG_SET_RENDER_MODE = 5,
    BG_INIT_CLOUDS = 6, ///< With the current wind.
    BG_LOAD_AWARD_HOLE = 8,
    BG_RELOAD_HOLE = 9, ///< As BG_LOAD_NEXT_HOLE without the ambience, then the rules are told.
    BG_UPDATE_OBJECTS = 10,
};

enum LobbyBgMessage : int {
    LBG_INIT_CLOUDS = 0,
    LBG_RELOAD_SKY = 1,
    LBG_SET_SKY_TINT = 2,
    LBG_RELOAD = 3, ///< The whole scene anew, then the task's actors start again.
    LBG_SET_RENDER_MODE = 4,
    LBG_UPDATE_OBJECTS = 5,
};

template <>
inline constexpr bool kTypedCodes<GolfBgMessage> = true;
template <>
inline constexpr bool kTypedCodes<LobbyBgMessage> = true;

DEFINE_MESSAGE(BG_RELOAD_SKY);
DEFINE_MESSAGE(BG_SET_SKY_TINT, (uint32_t, colour));
DEFINE_MESSAGE(BG_LOAD_NEXT_HOLE);
DEFINE_MESSAGE(BG_GET_FLYOVER_PATH, (std::vector<Vec3>*, points));
DEFINE_MESSAGE(BG_SET_RENDER_MODE, (int32_t, mode));
DEFINE_MESSAGE(BG_INIT_CLOUDS);
DEFINE_MESSAGE(BG_LOAD_AWARD_HOLE);
DEFINE_MESSAGE(BG_RELOAD_HOLE);
DEFINE_MESSAGE(BG_UPDATE_OBJECTS);

DEFINE_MESSAGE(LBG_INIT_CLOUDS);
DEFINE_MESSAGE(LBG_RELOAD_SKY);
DEFINE_MESSAGE(LBG_SET_SKY_TINT, (uint32_t, colour));
DEFINE_MESSAGE(LBG_RELOAD);
DEFINE_MESSAGE(LBG_SET_RENDER_MODE, (int32_t, mode));
DEFINE_MESSAGE(LBG_UPDATE_OBJECTS);
