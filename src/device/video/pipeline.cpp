/*
 * Turns render states into OpenGL calls and issues the draws. m_state mirrors what the context
 * holds, so that Apply sends only what differs; code that alters the context must keep the two in
 * step, as Clear and DropTextures do. DrawElements relies on the state and program that Apply
 * left, and cuts a long frame into parts, each closed by a fence, so that the game cannot run far
 * ahead of the driver.
 */
#include "device/video/pipeline.h"

#include "base/color.h"
#include "device/video/render_target.h"

#include <algorithm>

namespace {

// How far decals are moved toward the eye: by their slope across a pixel, and by steps of the depth buffer.
constexpr float kDecalSlopeBias = -1.0f;
constexpr float kDecalStepBias = -16.0f;

constexpr GLuint kWindowFramebuffer = 0;

/// Keeps a fog that ends where it starts from dividing by zero.
constexpr float kThinnestFog = 1e-4f;

constexpr GLuint64 kSecondInNanoseconds = 1'000'000'000;

void Switch(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

/// The shader's colour is already multiplied by its alpha.
void SetBlend(Blend blend)
{
    Switch(GL_BLEND, blend != Blend::None);
    switch (blend) {
    case Blend::None: break;
    case Blend::Normal: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case Blend::Add: glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE); break;
    // Half-opaque 0.4 arrives as 0.2; over 0.5 it gives 0.2 * 0.5 + 0.5 * 0.5 = 0.35, halfway
    // between 0.5 and the full product 0.2. The target's alpha stays as it was.
    case Blend::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); break;
    case Blend::Darken: glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE); break;
    }
}

void SetDepth(Depth depth)
{
    Switch(GL_DEPTH_TEST, depth != Depth::Off);
    Switch(GL_POLYGON_OFFSET_FILL, depth == Depth::Decal);
    // Every mode but Write leaves the stored depth alone, decals included.
    glDepthMask(depth == Depth::Write);
}

void SetCull(Cull cull)
{
    Switch(GL_CULL_FACE, cull != Cull::None);
    glCullFace(cull == Cull::Front ? GL_FRONT : GL_BACK);
}

GlObject MakeSampler(size_t sampling)
{
    GlObject sampler(GlKind::Sampler);
    const GLint filter = sampling & TextureBinding::kNearest ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = sampling & TextureBinding::kClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glSamplerParameteri(sampler.Name(), GL_TEXTURE_MAG_FILTER, filter);
    // With mipmaps, kNearest governs only magnification.
    glSamplerParameteri(sampler.Name(), GL_TEXTURE_MIN_FILTER,
                        sampling & TextureBinding::kMipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glSamplerParameteri(sampler.Name(), GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler.Name(), GL_TEXTURE_WRAP_T, wrap);
    return sampler;
}

} // namespace

std::array<float, 4> ToRgba(uint32_t colour)
{
    const auto unit = [](uint32_t channel) { return static_cast<float>(channel) / 255.0f; };
    return {unit(RedOf(colour)), unit(GreenOf(colour)), unit(BlueOf(colour)), unit(AlphaOf(colour))};
}

Pipeline::Pipeline(VFrameStats& stats) : m_stats(stats)
{
    for (size_t sampling = 0; sampling < m_samplers.size(); ++sampling)
        m_samplers[sampling] = MakeSampler(sampling);
    glDepthFunc(GL_LEQUAL);
    glPolygonOffset(kDecalSlopeBias, kDecalStepBias);
    // Sent in full once, since Apply skips whatever equals m_state and would never correct a
    // difference at the start.
    SetBlend(m_state.blend);
    SetDepth(m_state.depth);
    SetCull(m_state.cull);
}

void Pipeline::SetTarget(const RenderTarget& target)
{
    target.Bind();
    glFrontFace(GL_CCW); // Clockwise to the player, since y grows downward in OpenGL's rows, as in the game's.
    // Clip space is 2 units wide, so a pixel of an 800 pixel wide target measures 0.0025.
    m_pixelSize = {2.0f / target.Width(), 2.0f / target.Height()};
}

void Pipeline::SetWindowTarget(int width, int height)
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kWindowFramebuffer);
    glViewport(0, 0, width, height);
    glFrontFace(GL_CW); // The window's rows run upward: it is turned over.
    // The negative height mirrors the picture and with it the winding of each triangle, which is
    // why the front face is reversed too.
    m_pixelSize = {2.0f / width, -2.0f / height};
}

void Pipeline::SetScissor(const std::optional<VPixelRect>& area)
{
    if (area == m_state.scissor)
        return;
    Switch(GL_SCISSOR_TEST, area.has_value());
    // OpenGL refuses a negative size and would keep the previous rectangle; an empty one lets
    // nothing through.
    if (area)
        glScissor(area->x, area->y, std::max(area->width, 0), std::max(area->height, 0));
    m_state.scissor = area;
}

void Pipeline::Clear(uint32_t colour, VClear what, float depth, const std::optional<VPixelRect>& area)
{
    // Clears are cut by the scissor, so the area of an earlier draw must give way first.
    SetScissor(area);
    if (what != VClear::Depth)
        glClearBufferfv(GL_COLOR, 0, ToRgba(colour).data());
    if (what != VClear::Colour) {
        // Noted in m_state as well, so that the next Apply sees the difference and sets its own
        // depth mode again.
        m_state.depth = Depth::Write; // The depth mask holds for clears too.
        SetDepth(m_state.depth);
        glClearBufferfv(GL_DEPTH, 0, &depth);
    }
}

const Program& Pipeline::Apply(const RenderState& state)
{
    if (state != m_state) {
        ++m_stats.stateChanges;
        m_stateChanged = true;
    }
    if (state.first != m_state.first)
        BindTexture(kFirstTextureUnit, state.first);
    if (state.second != m_state.second)
        BindTexture(kSecondTextureUnit, state.second);
    if (state.blend != m_state.blend)
        SetBlend(state.blend);
    if (state.depth != m_state.depth)
        SetDepth(state.depth);
    if (state.cull != m_state.cull)
        SetCull(state.cull);
    if (state.shape != m_state.shape)
        glPolygonMode(GL_FRONT_AND_BACK, state.shape == Shape::Wireframe ? GL_LINE : GL_FILL);
    // This and the comparisons above need the old m_state; after the assignment below they would
    // find nothing to change.
    SetScissor(state.scissor);
    m_state = state;

    // The program must be in use before its uniforms are set. They belong to the program, not the
    // context, and so are sent even when the state is unchanged.
    const Program& program = m_shaders.Use(state.features);
    glUniform2fv(program.pixelSize, 1, m_pixelSize.data());
    glUniform1i(program.textureAlpha, (state.features & Feature::kTextureAlpha) != 0);
    glUniform1i(program.fogToColour, (state.features & Feature::kFogToColour) != 0);
    glUniform1i(program.fogToNothing, (state.features & Feature::kFogToNothing) != 0);
    if (state.features & (Feature::kFogToColour | Feature::kFogToNothing)) {
        const float thickness = std::max(state.fog.end - state.fog.start, kThinnestFog);
        // Offset and slope of a line that falls from 1 at the fog's start to 0 at its end. From
        // 100 to 300 they are 1.5 and -0.005, which gives 0.5 at 200.
        glUniform2f(program.fogRange, state.fog.end / thickness, -1.0f / thickness);
        glUniform3fv(program.fogColour, 1, ToRgba(state.fog.colour).data());
    }
    return program;
}

void Pipeline::DrawElements(GLenum mode, int count, GLenum indexType, size_t byteOffset)
{
    // Six indices count as 3 for lines, 4 for a strip and 2 for a list.
    int triangles = 0;
    if (mode == GL_LINES)
        triangles = count / 2; // The driver keeps a line as it keeps a triangle.
    else
        triangles = mode == GL_TRIANGLE_STRIP ? std::max(count - 2, 0) : count / 3;
    const int weight = triangles + (m_stateChanged ? kStateChangeInTriangles : 0);
    // The part is closed before the draw that would overfill it. An empty part takes a draw of any
    // size, since handing over nothing would gain no room.
    if (m_trianglesInPart > 0 && m_trianglesInPart + weight > kTrianglesPerPart)
        HandOverPart();
    m_trianglesInPart += weight;
    m_stateChanged = false;

    glDrawElements(mode, count, indexType, BufferOffset(byteOffset));
    ++m_stats.drawCalls;
    if (mode != GL_LINES)
        m_stats.triangles += triangles;
}

void Pipeline::HandOverPart()
{
    // Handed over first, the part keeps the driver's threads at work while the last is finished, and they need no
    // waking. The driver holds two parts either way.
    Fence handedOver(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    // The wait on this fence passes no flush flag of its own, so an unflushed fence might never be
    // reached.
    glFlush();
    if (m_partBefore) {
        GLenum waited = GL_TIMEOUT_EXPIRED;
        // Only a timeout repeats the wait; a failed wait ends the loop as well.
        while (waited == GL_TIMEOUT_EXPIRED)
            waited = glClientWaitSync(m_partBefore.get(), 0, kSecondInNanoseconds);
    }
    m_partBefore = std::move(handedOver);
    m_trianglesInPart = 0;
}

// Call it only after waiting for everything drawn, as Present does: the fence is dropped without a
// wait.
void Pipeline::AllDrawn()
{
    m_partBefore.reset();
    m_trianglesInPart = 0;
}

void Pipeline::DropTextures()
{
    // Were the old bindings left here, Apply would take them for still bound and skip them.
    m_state.first = m_state.second = {};
    BindTexture(kFirstTextureUnit, {});
    BindTexture(kSecondTextureUnit, {});
}

void Pipeline::BindTexture(GLuint unit, const TextureBinding& binding)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, binding.name);
    // A sampler overrides the texture's own parameters, so one texture can be drawn with different
    // filters and wrapping.
    glBindSampler(unit, m_samplers[binding.sampling].Name());
}
