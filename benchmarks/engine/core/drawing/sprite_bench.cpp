// What the engine and the device add to the cost of 2D drawing.
#include "benchmarks/support/in_turn.h"
#include "benchmarks/support/targets.h"
#include "engine/core/fonts/glyph_font.h"
#include "support/common/allocation_counter.h"
#include "support/engine/engine_rig.h"

#include <epoxy/gl.h>

#include <vector>

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// Four vertices a sprite make 20,000, which 16-bit indices can number. They would run out above
// 16,384 sprites.
constexpr int kSpriteCount = 5000;
constexpr int kSpriteSize = 16;

VDib SpriteImage()
{
    return SolidImage(kSpriteSize, kSpriteSize, 0x80FF8040);
}

// Scatters the sprites without random numbers, so every run and both ways of drawing get the same
// places. Sprite 100 has x = 1 + 3700 % 784 = 565 and y = 1 + 5300 % 584 = 45. The largest x is
// 784 and the largest y 584, so a sprite ends at the screen's edge at the latest.
Rect SpritePlace(int number)
{
    return {static_cast<float>(1 + number * 37 % (kScreenWidth - kSpriteSize)),
            static_cast<float>(1 + number * 53 % (kScreenHeight - kSpriteSize)), kSpriteSize, kSpriteSize};
}

// The vertex shader passes positions through unchanged, so they must arrive in clip space; `Draw`
// does that conversion. Place and uv share one attribute, as the two lie side by side in
// `PlainVertex`.
GLuint PlainProgram()
{
    const std::pair<GLenum, const char*> stages[] = {{GL_VERTEX_SHADER, R"(#version 330 core
            layout(location = 0) in vec4 placeAndUv;
            layout(location = 1) in vec4 colour;
            out vec2 uv;
            out vec4 tint;
            void main() { gl_Position = vec4(placeAndUv.xy, 0, 1); uv = placeAndUv.zw; tint = colour; })"},
                                                     {GL_FRAGMENT_SHADER, R"(#version 330 core
            uniform sampler2D image;
            in vec2 uv;
            in vec4 tint;
            out vec4 result;
            void main() { result = texture(image, uv) * tint; })"}};
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] : stages) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    return program;
}

// Changes the active unit and its texture and sampler bindings, so it is called while a
// `DeviceGlState` holds the old ones.
GLuint PlainTexture()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A bound sampler object would override the filter set on the texture below.
    glBindSampler(0, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSpriteSize, kSpriteSize, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 SpriteImage().Pixels().data());
    // The default minifying filter wants mipmaps. With level 0 alone the texture would be
    // incomplete and would not sample its image.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return texture;
}

// The attribute pointers in `PlainBuffers` depend on this layout: `place` and `uv` are read as
// four floats in a row from offset 0, then `colour` as four bytes.
struct PlainVertex {
    Vec2 place;
    Vec2 uv;
    uint32_t colour = kWhite;
};

/// Only the vertices are left to fill.
void PlainBuffers(GLuint& vertexArray, GLuint (&buffers)[2])
{
    glGenVertexArrays(1, &vertexArray);
    // From here on the vertex array records the attribute pointers and the index buffer, so
    // binding it later brings both back.
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    // `glVertexAttribPointer` takes the buffer bound at the time of its call, so this must come
    // first. Refilling the buffer later leaves the pointers valid.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(PlainVertex), nullptr);
    glEnableVertexAttribArray(1);
    // GL_TRUE scales the bytes from 0..255 to 0..1, as the shader's tint expects.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PlainVertex),
                          reinterpret_cast<const void*>(offsetof(PlainVertex, colour)));

    // Two triangles for each quad, sharing the corners 0 and 2: quad 1 gets 4, 5, 6 and 4, 6, 7.
    std::vector<uint16_t> indices;
    for (int quad = 0; quad < kSpriteCount; ++quad) {
        for (const int corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(4 * quad + corner));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(), GL_STATIC_DRAW);
}

/// What the hand-written draw changes of the device's GL state, which the device remembers as it set it.
class DeviceGlState {
public:
    DeviceGlState()
    {
        glGetIntegerv(GL_CURRENT_PROGRAM, &m_program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &m_vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &m_arrayBuffer);
        // Must be read before unit 0 is made active, or the device's own unit would be lost. The
        // texture and sampler queries below answer for the active unit, hence the switch.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &m_activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_texture);
        glGetIntegerv(GL_SAMPLER_BINDING, &m_sampler);
        // Colour and alpha factors are kept apart, as `glBlendFunc` overwrites both pairs and the
        // device may have set them differently.
        glGetIntegerv(GL_BLEND_SRC_RGB, &m_blend[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &m_blend[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &m_blend[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &m_blend[3]);
        m_blending = glIsEnabled(GL_BLEND);
        m_depthTest = glIsEnabled(GL_DEPTH_TEST);
        m_culling = glIsEnabled(GL_CULL_FACE);
    }

    ~DeviceGlState()
    {
        glUseProgram(m_program);
        glBindVertexArray(m_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_arrayBuffer);
        // Unit 0 gets its texture and sampler back first; only then can the device's own unit
        // become active again.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glBindSampler(0, m_sampler);
        glActiveTexture(m_activeTexture);
        glBlendFuncSeparate(m_blend[0], m_blend[1], m_blend[2], m_blend[3]);
        Switch(GL_BLEND, m_blending);
        Switch(GL_DEPTH_TEST, m_depthTest);
        Switch(GL_CULL_FACE, m_culling);
    }

    // A copy would put the state back a second time, at a moment when the device may have moved
    // on.
    DeviceGlState(const DeviceGlState&) = delete;
    DeviceGlState& operator=(const DeviceGlState&) = delete;

private:
    static void Switch(GLenum capability, GLboolean on)
    {
        if (on)
            glEnable(capability);
        else
            glDisable(capability);
    }

    GLint m_program = 0, m_vertexArray = 0, m_arrayBuffer = 0, m_activeTexture = 0, m_texture = 0, m_sampler = 0;
    GLint m_blend[4] = {};
    GLboolean m_blending = GL_FALSE, m_depthTest = GL_FALSE, m_culling = GL_FALSE;
};

/// The same quads into the same target, by hand, with GL objects of its own in the rig's context, with which they go.
/// Its state is set at each draw and the device's put back after it: a few GL calls, which the driver only takes note
/// of until the draw.
class HandWrittenDraw {
public:
    HandWrittenDraw()
    {
        // Lives to the end of the constructor, so what the three calls below leave bound does not
        // reach the device.
        const DeviceGlState device;
        m_program = PlainProgram();
        m_texture = PlainTexture();
        PlainBuffers(m_vertexArray, m_buffers);
    }

    /// Until it is gone, the context draws as the hand-written draw has it.
    class Bound {
    public:
        // `m_device` is constructed before this body runs, so it saves the state as the device
        // left it. Its destructor restores that state when the `Bound` goes.
        explicit Bound(const HandWrittenDraw& draw)
        {
            glUseProgram(draw.m_program);
            glBindVertexArray(draw.m_vertexArray);
            // The vertex array does not bring this binding back, and `Draw` uploads its vertices
            // through it.
            glBindBuffer(GL_ARRAY_BUFFER, draw.m_buffers[0]);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, draw.m_texture);
            glBindSampler(0, 0);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }

    private:
        DeviceGlState m_device;
    };

    /// Fills the vertices, draws them and waits for the driver's last pixel.
    void Draw()
    {
        const Bound bound(*this);
        // Clearing keeps the capacity, so draws after the first do not allocate for the vertices.
        m_vertices.clear();
        for (int i = 0; i < kSpriteCount; ++i) {
            // The corners go round the quad in the order that the indices of `PlainBuffers` count
            // on.
            for (const Vec2 uv : {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                // Pixels are turned into clip space here: x 1 of 800 becomes 1 * 2 / 800 - 1 =
                // -0.9975, and x 800 becomes 1.
                const Vec2 pixel = SpritePlace(i).Position() + uv * kSpriteSize;
                m_vertices.push_back({{pixel.x * 2 / kScreenWidth - 1, pixel.y * 2 / kScreenHeight - 1}, uv});
            }
        }
        glBufferData(GL_ARRAY_BUFFER, m_vertices.size() * sizeof(PlainVertex), m_vertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, 6 * kSpriteCount, GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }

private:
    GLuint m_program = 0, m_texture = 0, m_vertexArray = 0;
    GLuint m_buffers[2] = {};
    std::vector<PlainVertex> m_vertices;
};

/// 5,000 sprites through the engine and the device, and the hand-written draw of the same quads, take turns in one
/// context, each up to the driver's last pixel.
void SpritesAgainstHandWrittenDraw(benchmark::State& state)
{
    EngineRig rig({}, kScreenWidth, kScreenHeight);
    const auto sprite = Resources().CreateSpriteFromImage("sprite", SpriteImage());
    const auto sprites = [&] {
        for (int i = 0; i < kSpriteCount; ++i)
            sprite->Draw(rig.View(), kWholeTexture, SpritePlace(i));
        rig.View().SetDeviceState();
        glFinish();
    };
    // Made after the rig, whose context it needs for its GL objects.
    HandWrittenDraw hand;
    // The first of each has the driver compile the code for its draw state.
    sprites();
    // Closes the frame, so that the draw calls read next are those of the one warm-up pass.
    rig.NextFrame();
    state.counters["drawCalls"] = rig.Video().GetFrameStats().drawCalls;
    // Sprite 0 lies at (1, 1) and is 16 wide and high, so it covers pixel (5, 5). A zero there
    // means that a fast time would have come from drawing nothing.
    if (hand.Draw(); rig.Pixel(5, 5) == 0)
        state.SkipWithError("the hand-written draw shows nothing");

    PairsInTurn pairs;
    for (auto _ : state)
        pairs.Time(sprites, [&] { hand.Draw(); });
    // The same test the other way round: the engine must still draw after the hand-written draws
    // have put its state back.
    rig.NextFrame();
    if (sprites(); rig.Pixel(5, 5) == 0)
        state.SkipWithError("the sprites show nothing after the hand-written draw");
    // Set after the loop, so the figures cover all the pairs timed in it.
    state.counters["spritesMs"] = pairs.MeasuredMs();
    state.counters["handMs"] = pairs.BaselineMs();
    state.counters["wallRatio"] = pairs.WallRatio();
    state.counters["threadRatio"] = pairs.ThreadRatio();
}
BENCHMARK(SpritesAgainstHandWrittenDraw)->Iterations(200)->Repetitions(1)->Unit(benchmark::kMillisecond);

void DrawSteadyFrame(benchmark::State& state)
{
    EngineRig rig({}, kScreenWidth, kScreenHeight);
    const auto sprite = Resources().CreateSpriteFromImage("sprite", SpriteImage());
    VGlyphFont& font = *Resources().CreateGlyphFont(kTestGlyphFont);
    const auto draw = [&] {
        for (int i = 0; i < 200; ++i) {
            const Rect place = SpritePlace(i);
            sprite->Draw(rig.View(), kWholeTexture, place);
            font.DrawText(rig.View(), place.x, place.y, R"(A line of chat with a \1red\0 word in it)");
            // Flushed after each line, so that text and sprites alternate all through the frame.
            font.Flush(rig.View());
        }
        rig.NextFrame();
        glFinish();
    };
    // The first frame may allocate while it fills caches and grows buffers; the second is the
    // steady one that is counted.
    draw();
    const AllocationCounter allocations;
    draw();
    // Read before `state.counters` is touched, as adding an entry there can itself allocate.
    const size_t allocationsInFrame = allocations.Count();
    state.counters["allocations"] = static_cast<double>(allocationsInFrame);
    for (auto _ : state)
        draw();
}
BENCHMARK(DrawSteadyFrame);

COUNTER_TARGET("5,000 sprites against one hand-written draw", "SpritesAgainstHandWrittenDraw", "wallRatio", 1.5);
COUNTER_TARGET("GL draw calls for 5,000 sprites", "SpritesAgainstHandWrittenDraw", "drawCalls", 2);
COUNTER_TARGET("allocations in a steady frame of sprites and text", "DrawSteadyFrame", "allocations", 0);

} // namespace
