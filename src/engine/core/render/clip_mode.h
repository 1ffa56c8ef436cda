// The mode word that goes with a primitive into a view's clipper. Bits not named here are ignored, so a mesh can pass
// its own flags as they are.
#pragma once

#include <cstdint>

namespace ClipMode {
constexpr uint32_t kDefault = 0;        ///< Clip, and drop what is counter-clockwise on the screen.
constexpr uint32_t kWhiteCuts = 0x01;   ///< New vertices are white instead of a mix of their edge's colours.
constexpr uint32_t kSecondUv = 0x02;    ///< New vertices get a second texture pair.
constexpr uint32_t kNoFirstUv = 0x08;   ///< New vertices need no first texture pair.
constexpr uint32_t kTwoSided = 0x10;    ///< No back-face culling.
constexpr uint32_t kScreenSpace = 0x20; ///< By itself, and for DrawPrimitives only: neither clipped nor culled.
constexpr uint32_t kNoClipping = 0x80;  ///< Only the back-face test.
} // namespace ClipMode
