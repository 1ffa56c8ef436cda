// What a primitive's flags word means, worked out into everything that OpenGL must be told before drawing it.
#pragma once

#include "device/video/gl_object.h"
#include "engine/core/devices/pixels.h"

#include <cstdint>
#include <optional>

class TextureStore;

/// The three ways in which geometry reaches the device.
enum class Source { Polygon, Indexed, Buffers };

struct Fog {
    float start = 0;
    float end = 0;
    uint32_t colour = 0;

    bool operator==(const Fog&) const = default;
};

struct TextureBinding {
    // Bits of `sampling`.
    static constexpr uint8_t kNearest = 1;
    static constexpr uint8_t kClamp = 2;
    static constexpr uint8_t kMipmaps = 4;
    static constexpr uint8_t kSamplingCount = 8;

    GLuint name = 0;
    uint8_t sampling = 0;

    bool operator==(const TextureBinding&) const = default;
};

enum class Blend : uint8_t { None, Normal, Add, Multiply, Darken };
enum class Depth : uint8_t { Write, Test, Decal, Off };
enum class Shape : uint8_t { Filled, Lines, Wireframe };
enum class Cull : uint8_t { None, Back, Front };

/// Primitives with equal states can share one draw call.
struct RenderState {
    uint32_t features = 0; ///< Feature bits.
    TextureBinding first;
    TextureBinding second;
    Blend blend = Blend::None;
    Depth depth = Depth::Write;
    Shape shape = Shape::Filled;
    Cull cull = Cull::None;
    Fog fog;                           ///< Its range is in clip-space w. All zero without a fog feature.
    std::optional<VPixelRect> scissor; ///< In the target's rows, which run as the game's do.

    bool operator==(const RenderState&) const = default;
};

/// `fog` is null while the fog is off.
RenderState StateFor(uint32_t flags, Source source, const TextureStore& textures, const Fog* fog);

/// The bits of a vertex's ARGB colour that are taken as set whatever they hold.
uint32_t IgnoredColourBits(uint32_t flags, Source source);

bool IsDeferred(uint32_t flags);
