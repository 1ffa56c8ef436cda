// The one place that sets OpenGL's draw state. It remembers what is set, and tells the driver only what changes.
#pragma once

#include "device/video/render_state.h"
#include "device/video/shaders.h"
#include "engine/core/devices/video_device.h"

#include <array>
#include <memory>
#include <type_traits>

class RenderTarget;

/// An ARGB word as red, green, blue and alpha from 0 to 1.
std::array<float, 4> ToRgba(uint32_t colour);

/// The software driver keeps what it is given until it draws it: each triangle set up and filed under the tiles it
/// touches, and a copy of the draw state at each change. A frame of hole 1 (35,000 triangles, 127 changes of state)
/// held 12 MiB until the present. Handed over in parts, the driver draws each part while it is given the next, and
/// holds two at most. A part ends at this many triangles, a change of state counting as kStateChangeInTriangles.
constexpr int kTrianglesPerPart = 1000;
constexpr int kStateChangeInTriangles = 100;

class Pipeline {
public:
    explicit Pipeline(VFrameStats& stats);

    void SetTarget(const RenderTarget& target);
    /// The window's back buffer, whose row 0 is at the bottom.
    void SetWindowTarget(int width, int height);
    /// Within `area` alone, when there is one.
    void Clear(uint32_t colour, VClear what, float depth, const std::optional<VPixelRect>& area = std::nullopt);
    /// Clears and copies between targets are cut by it too.
    void SetScissor(const std::optional<VPixelRect>& area);
    /// Sets a state up for the next draw call, and answers the program that it runs.
    const Program& Apply(const RenderState& state);
    /// Draws from the bound vertex array.
    void DrawElements(GLenum mode, int count, GLenum indexType, size_t byteOffset);
    /// Unbinds the textures, as must be done before one is deleted and its name comes back for another.
    void DropTextures();

private:
    struct FenceDeleter {
        void operator()(GLsync fence) const { glDeleteSync(fence); }
    };
    using Fence = std::unique_ptr<std::remove_pointer_t<GLsync>, FenceDeleter>;

    void BindTexture(GLuint unit, const TextureBinding& binding);
    /// Waits until the driver has drawn the part before, and has it start on the part given since.
    void HandOverPart();

    VFrameStats& m_stats;
    ShaderCache m_shaders;
    std::array<GlObject, TextureBinding::kSamplingCount> m_samplers;
    RenderState m_state;
    std::array<float, 2> m_pixelSize{};
    int m_trianglesInPart = 0; ///< With each change of state counted as kStateChangeInTriangles.
    Fence m_partBefore;        ///< Signalled once the driver has drawn the part handed over last.
};
