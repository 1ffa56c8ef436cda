// A named box that rides on a frame of a model: for collisions, for culling, or just to mark a place for an effect.
#pragma once

#include "base/math/vec3.h"

#include <string>

class VFrame;

struct VCollisionBox {
    BoundingBox bounds; ///< in the frame's space, and never quite flat
    Vec3 centre;
    float radius = 0.0f;
    std::string extraText; ///< keywords such as "*fx"; may be empty
};

struct VCollisionItem {
    std::string name;
    VFrame* frame = nullptr; ///< null when the model has no such frame
    VCollisionBox box;
};
