// The one place that sets OpenGL's draw state. It remembers what is set, and tells the driver only what changes.
#pragma once

#include "device/video/render_state.h"
#include "device/video/shaders.h"
#include "engine/core/devices/video_device.h"

#include <array>

class RenderTarget;

/// An ARGB word as red, green, blue and alpha from 0 to 1.
std::array<float, 4> ToRgba(uint32_t colour);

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
    void BindTexture(GLuint unit, const TextureBinding& binding);

    VFrameStats& m_stats;
    ShaderCache m_shaders;
    std::array<GlObject, TextureBinding::kSamplingCount> m_samplers;
    RenderState m_state;
    std::array<float, 2> m_pixelSize{};
};
