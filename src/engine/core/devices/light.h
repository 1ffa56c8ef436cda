// The one light that a model is lit by, in software and on the device alike.
#pragma once

#include "base/math/vec3.h"

#include <cstdint>

enum class VLightKind : int32_t { None = 0, Point = 1, Directional = 2 };

struct VLight {
    VLightKind kind = VLightKind::None;
    Vec3 vector{};        ///< World space: a point light's position, or the unit direction that light travels in.
    uint32_t diffuse = 0; ///< ARGB, added in proportion to the intensity.
    uint32_t ambient = 0; ///< ARGB, the base colour of every lit vertex.
    uint32_t constant = 0xFFFFFF; ///< ARGB, the colour of meshes that take no shading.
};
