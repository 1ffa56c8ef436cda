// The codes that the round's aim control ("Camera") understands, with their arguments. Its shared code `PM_SET_AIM`
// (p1 points to the new aim) comes from task/actor_message.h.
#pragma once

#include "task/typed_messages.h"

#include <string_view>

constexpr std::string_view kCameraActor = "Camera";

enum CameraMessage : int {
    PM_CAMERA_SETUP_AIM_VIEW = 1, ///< The rules have set the shot's aim frame up: stand at its origin.
    PM_CAMERA_HOLE_LOADED = 2,    ///< The course background: the collision world's floor level is known.
    PM_CAMERA_BACK_TO_AIM = 3,    ///< The rules return to the aim view.
    PM_CAMERA_ENABLE = 4,
    PM_CAMERA_DISABLE = 5,
    PM_CAMERA_HALF_LEVEL = 6, ///< Raise 0, level one half.
    PM_CAMERA_REMOTE_AIM = 7, ///< The aim that another client's player last sent.
};

template <>
inline constexpr bool kTypedCodes<CameraMessage> = true;

DEFINE_MESSAGE(PM_CAMERA_SETUP_AIM_VIEW);
DEFINE_MESSAGE(PM_CAMERA_HOLE_LOADED);
DEFINE_MESSAGE(PM_CAMERA_BACK_TO_AIM);
DEFINE_MESSAGE(PM_CAMERA_ENABLE);
DEFINE_MESSAGE(PM_CAMERA_DISABLE);
DEFINE_MESSAGE(PM_CAMERA_HALF_LEVEL);
DEFINE_MESSAGE(PM_CAMERA_REMOTE_AIM, (const float*, aim));
