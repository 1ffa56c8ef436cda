// The vertex of the software path: projected and clipped by a view, then handed to the video device.
#pragma once

#include "base/math/vec3.h"

#include <cstdint>

/// Why a vertex cannot be seen. A code of 0 is inside.
namespace Clip {
constexpr uint8_t kNear = 0x01;
constexpr uint8_t kFar = 0x02;
constexpr uint8_t kLeft = 0x04;
constexpr uint8_t kRight = 0x08;
constexpr uint8_t kTop = 0x10;
constexpr uint8_t kBottom = 0x20;
} // namespace Clip

struct VVertex {
    float x = 0;                  ///< Pixels; pixel centres lie on whole numbers.
    float y = 0;                  ///< Grows downward.
    float depth = 0;              ///< 0 at the near plane, 1 at the far plane.
    float rhw = 1;                ///< 1 / view.z
    uint32_t colour = 0xFFFFFFFF; ///< ARGB
    float u = 0;
    float v = 0;
    float u2 = 0; ///< For the second texture.
    float v2 = 0;
    Vec3 view{};      ///< The point times the view's working transform. The device does not read it.
    uint8_t clip = 0; ///< Clip bits. The device does not read them.
};
