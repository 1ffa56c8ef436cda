// Replays a frame's draw calls in plain OpenGL: the vertices of every glDrawElements call of one frame are recorded,
// already placed in clip space, with their textures and states, and a bare program draws them again. A benchmark
// then weighs what the game spends on a frame against what the same triangles cost the driver alone.
#pragma once

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

/// A vertex as the bare program draws it: already in clip space.
struct BareVertex {
    std::array<float, 4> clip;
    std::array<float, 2> uv, uv2;
    std::array<float, 4> colour;
};

struct BareTexture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool mipmaps = false, nearest = false, clamp = false;
};

struct BareDraw {
    GLenum mode = GL_TRIANGLES;
    size_t firstIndex = 0;
    int count = 0;
    int textures[2] = {-1, -1};
    std::array<float, 4> tint{1, 1, 1, 1};
    bool blend = false, depthTest = false, depthWrite = false, cull = false, decal = false;
    GLint blendFactors[4] = {};
    GLint cullFace = GL_BACK;
    GLint frontFace = GL_CCW;
    GLint framebuffer = 0;
    std::array<GLint, 4> viewport{};
    bool scissor = false;
    std::array<GLint, 4> scissorBox{};
};

/// Every draw call of one frame, with its vertices, indices, textures and states.
struct RecordedFrame {
    std::vector<BareVertex> vertices;
    std::vector<GLuint> indices;
    std::vector<BareTexture> textures;
    std::vector<BareDraw> draws;
    std::map<GLuint, int> textureOf; // GL name to index in `textures`
    size_t skinned = 0, screen = 0;
};

/// Draws the frame twice, the first time so that the driver's entry points are looked up, and records the second.
RecordedFrame RecordFrame(const std::function<void()>& drawFrame);

/// The recorded frame in plain OpenGL: one buffer of vertices, one of indices, a texture each, one program.
class BareFrame {
public:
    explicit BareFrame(const RecordedFrame& frame);
    ~BareFrame();
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    void Draw();

private:
    const RecordedFrame& m_frame;
    GLuint m_program = 0, m_vertexArray = 0, m_buffers[2] = {};
    GLint m_tint = -1, m_textureCount = -1;
    std::vector<GLuint> m_textures;
};

/// Draw calls, triangles, textures, skinned draws and targets of the frame, as the benchmark's counters.
void SetFrameCounters(benchmark::State& state, const RecordedFrame& frame);

/// The benchmark of the recorded frame in plain OpenGL: drawn once so that the driver has settled, then once an
/// iteration, with the frame's counters.
void DrawBareFrames(benchmark::State& state, const RecordedFrame& frame);
