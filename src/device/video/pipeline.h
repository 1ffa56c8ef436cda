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

/// The software driver keeps what it is given until it draws it: at each change of draw state a copy of the state, in
/// a block of 64 KiB of its own (the copy is over half of it, so no other fits beside it), and each triangle, set up
/// and filed under the tiles that it touches, in 130 to 200 bytes. A frame of hole 1 (35,000 triangles, 128 changes of
/// state) held 12 MiB until the present. Handed over in parts, the driver draws each part while it is given the next,
/// and holds two at most. A part weighs its triangles, a change of state counting as kStateChangeInTriangles, and ends
/// before the draw that would take it past kTrianglesPerPart: ten changes, or about 3,000 triangles. A larger draw is
/// a part of its own.
constexpr int kTrianglesPerPart = 3150;
constexpr int kStateChangeInTriangles = 300;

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
    /// The driver has drawn all that it was given, as after a present: the next draw starts a part.
    void AllDrawn();

private:
    struct FenceDeleter {
        void operator()(GLsync fence) const { glDeleteSync(fence); }
    };
    using Fence = std::unique_ptr<std::remove_pointer_t<GLsync>, FenceDeleter>;

    void BindTexture(GLuint unit, const TextureBinding& binding);
    /// Has the driver start on the part given since the last, then waits until it has drawn that last one.
    void HandOverPart();

    VFrameStats& m_stats;
    ShaderCache m_shaders;
    std::array<GlObject, TextureBinding::kSamplingCount> m_samplers;
    RenderState m_state;
    std::array<float, 2> m_pixelSize{};
    int m_trianglesInPart = 0;   ///< With each change of state counted as kStateChangeInTriangles.
    bool m_stateChanged = false; ///< Since the last draw, which the next draw's part is to count.
    Fence m_partBefore;          ///< Signalled once the driver has drawn the part handed over last.
};
