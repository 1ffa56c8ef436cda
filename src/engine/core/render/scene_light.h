// The directional light of the hole or scene on show, by which models, shadows and effects are lit.
#pragma once

#include "engine/core/devices/light.h"

/// Of no kind, and dark but for a white constant colour, until a scene is loaded.
inline VLight& SceneLight()
{
    static VLight light;
    return light;
}
