// What the engine and the device add to the cost of 2D drawing.
#include "benchmarks/support/targets.h"
#include "engine/core/fonts/glyph_font.h"
#include "support/common/allocation_counter.h"
#include "support/engine/engine_rig.h"

#include <epoxy/gl.h>

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kSpriteCount = 5000;
constexpr int kSpriteSize = 16;

VDib SpriteImage()
{
    return SolidImage(kSpriteSize, kSpriteSize, 0x80FF8040);
}

Rect SpritePlace(int number)
{
    return {static_cast<float>(1 + number * 37 % (kScreenWidth - kSpriteSize)),
            static_cast<float>(1 + number * 53 % (kScreenHeight - kSpriteSize)), kSpriteSize, kSpriteSize};
}

void DrawSprites(benchmark::State& state)
{
    EngineRig rig({}, kScreenWidth, kScreenHeight);
    const auto sprite = Resources().CreateSpriteFromImage("sprite", SpriteImage());
    const auto draw = [&] {
        for (int i = 0; i < kSpriteCount; ++i)
            sprite->Draw(rig.View(), kWholeTexture, SpritePlace(i));
        rig.View().SetDeviceState();
        glFinish();
    };
    draw();
    rig.NextFrame();
    state.counters["drawCalls"] = rig.Video().GetFrameStats().drawCalls;
    for (auto _ : state)
        draw();
}
BENCHMARK(DrawSprites);

void UsePlainProgram()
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
    glUseProgram(program);
}

void UsePlainTexture()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSpriteSize, kSpriteSize, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 SpriteImage().Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

struct PlainVertex {
    Vec2 place;
    Vec2 uv;
    uint32_t colour = kWhite;
};

/// Only the vertices are left to fill.
void UsePlainBuffers()
{
    GLuint vertexArray = 0;
    GLuint buffers[2] = {};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(PlainVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PlainVertex),
                          reinterpret_cast<const void*>(offsetof(PlainVertex, colour)));

    std::vector<uint16_t> indices;
    for (int quad = 0; quad < kSpriteCount; ++quad) {
        for (const int corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(4 * quad + corner));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(), GL_STATIC_DRAW);
}

/// The same quads into the same target, by hand. The rig only lends its context, with which the GL objects go.
void DrawQuadsByHand(benchmark::State& state)
{
    EngineRig rig({}, kScreenWidth, kScreenHeight);
    UsePlainProgram();
    UsePlainTexture();
    UsePlainBuffers();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    std::vector<PlainVertex> vertices;
    const auto draw = [&] {
        vertices.clear();
        for (int i = 0; i < kSpriteCount; ++i) {
            for (const Vec2 uv : {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                const Vec2 pixel = SpritePlace(i).Position() + uv * kSpriteSize;
                vertices.push_back({{pixel.x * 2 / kScreenWidth - 1, pixel.y * 2 / kScreenHeight - 1}, uv});
            }
        }
        glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(PlainVertex), vertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, 6 * kSpriteCount, GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    };
    draw();
    if (rig.Pixel(5, 5) == 0)
        state.SkipWithError("the hand-written draw shows nothing");
    for (auto _ : state)
        draw();
}
BENCHMARK(DrawQuadsByHand);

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
            font.Flush(rig.View());
        }
        rig.NextFrame();
        glFinish();
    };
    draw();
    const AllocationCounter allocations;
    draw();
    const size_t allocationsInFrame = allocations.Count();
    state.counters["allocations"] = static_cast<double>(allocationsInFrame);
    for (auto _ : state)
        draw();
}
BENCHMARK(DrawSteadyFrame);

RATIO_TARGET("5,000 sprites against one hand-written draw", "DrawSprites", "DrawQuadsByHand", 1.5);
COUNTER_TARGET("GL draw calls for 5,000 sprites", "DrawSprites", "drawCalls", 2);
COUNTER_TARGET("allocations in a steady frame of sprites and text", "DrawSteadyFrame", "allocations", 0);

} // namespace
