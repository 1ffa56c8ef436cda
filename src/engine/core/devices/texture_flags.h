// The flags that a texture is created with, and the range of texture handles. Handle 0 is no texture.
#pragma once

#include <cstdint>

namespace TextureFlag {

constexpr uint32_t kColourKey = 0x800;        ///< Pure blue is transparent.
constexpr uint32_t kDynamic = 0x1000;         ///< Made empty and rewritten often.
constexpr uint32_t kRenderTarget = 0x2000;    ///< Has alpha and its own depth; cleared whenever it is bound.
constexpr uint32_t kEmpty = 0x10000000;       ///< Made empty, filled later.
constexpr uint32_t kSecondStage = 0x20000000; ///< Gets a handle that fits the second-texture field of a primitive.
constexpr uint32_t kMipmaps = 0x40000000;     ///< Has mip levels.
constexpr uint32_t kFullDetail = 0x80000000;  ///< Never reduced by the texture quality, and without mip levels.

/// A texture with any of these is not filled from the image that gave it its size.
constexpr uint32_t kNotUploaded = kEmpty | kRenderTarget | kDynamic;

constexpr int kLastSecondHandle = 127;
constexpr int kLastHandle = 2047;

} // namespace TextureFlag
