// The flags word that travels with every primitive: its textures and its render state. See docs/device.md.
#pragma once

#include <cstdint>

namespace Prim {

constexpr uint32_t kTextureMask = 0x7FF;
constexpr int kSecondTextureShift = 11;
constexpr uint32_t kSecondTextureMask = 0x7F << kSecondTextureShift; ///< Sampled with the second UV pair.
constexpr uint32_t kBothTexturesMask = kTextureMask | kSecondTextureMask;
constexpr uint32_t kAddSecondTexture = 0x40000; ///< Adds the second texture instead of multiplying by it.
constexpr uint32_t kNearest = 0x80000;          ///< Nearest-texel filtering.

// Depth. With neither bit a primitive tests and writes depth.
constexpr uint32_t kDepthMask = 0x300000;
constexpr uint32_t kDepthDecal = 0x100000;  ///< Tested with a small bias toward the eye, and not written.
constexpr uint32_t kDepthShadow = 0x200000; ///< Drawn as kDepthDecal is.
constexpr uint32_t kDepthOff = 0x300000;    ///< Neither tested nor written.

/// Kept until the next flush and then drawn far to near. Ignored with kDepthOff.
constexpr uint32_t kDeferred = 0x400000;

// Blending. Anything but the normal blend (neither bit) writes no depth.
constexpr uint32_t kBlendMask = 0x1800000;
constexpr uint32_t kBlendAdd = 0x800000; ///< Weighted by alpha.
constexpr uint32_t kBlendMultiply = 0x1000000;
constexpr uint32_t kBlendDarken = 0x1800000; ///< Multiplies by (1 - source).

// Kind. With neither bit: filled polygons whose UVs wrap.
constexpr uint32_t kKindMask = 0x6000000;
constexpr uint32_t kClampUV = 0x2000000;
constexpr uint32_t kLines = 0x4000000; ///< Vertices are taken in pairs.
constexpr uint32_t kWireframe = 0x6000000;

constexpr uint32_t kFog = 0x8000000;           ///< Fogged while the fog is on.
constexpr uint32_t kScreenSpace = 0x10000000;  ///< A marker only.
constexpr uint32_t kTranslucent = 0x20000000;  ///< Vertex alpha counts and no depth is written.
constexpr uint32_t kIgnoreColour = 0x40000000; ///< The vertex colour is taken as white.
constexpr uint32_t kAlphaTest = 0x80000000;    ///< Texels under half opacity are cut out.

/// A see-through surface in the world.
constexpr uint32_t kSortedTranslucent = kTranslucent | kDeferred;
/// See-through and over everything drawn so far.
constexpr uint32_t kOverlay = kTranslucent | kDepthOff;
/// A 2D picture, texel for pixel.
constexpr uint32_t kScreenImage = kScreenSpace | kOverlay | kNearest;

constexpr int Texture(uint32_t flags)
{
    return static_cast<int>(flags & kTextureMask);
}

constexpr int SecondTexture(uint32_t flags)
{
    return static_cast<int>((flags & kSecondTextureMask) >> kSecondTextureShift);
}

constexpr uint32_t WithTexture(uint32_t flags, int texture)
{
    return (flags & ~kTextureMask) | (static_cast<uint32_t>(texture) & kTextureMask);
}

/// Only handles up to TextureFlag::kLastSecondHandle fit.
constexpr uint32_t WithSecondTexture(uint32_t flags, int texture)
{
    return (flags & ~kSecondTextureMask) | (static_cast<uint32_t>(texture) << kSecondTextureShift & kSecondTextureMask);
}

constexpr bool IsLineList(uint32_t flags)
{
    return (flags & kKindMask) == kLines;
}

} // namespace Prim
