// The camera that the round is drawn with: the right, up and forward axes, then the position. The aim control writes
// it while the player steers the view, the camera director at other times; whatever measures a distance to the
// camera or faces it reads it.
#pragma once

#include "base/math/matrix43.h"

inline Matrix43& SceneCamera()
{
    static Matrix43 camera;
    return camera;
}
