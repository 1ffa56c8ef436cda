/*
 * Turns a draw record into a checked BufferedDraw, and later carries that out. Make is the gate:
 * it verifies the ranges and indices, then settles the shader features and culling, so that Draw
 * can run at once or after a wait without checking again. Draw applies the state, sends the
 * uniforms and bones, binds the buffers and issues the call. The bone block is shared by
 * successive draws and keeps its content until SendBones replaces it.
 */
#include "device/video/buffered_draw.h"

#include "device/video/pipeline.h"
#include "engine/core/devices/vertex_format.h"

#include <algorithm>

namespace {

Cull CullFor(uint32_t bufferFlags)
{
    // Two-sided is tested first, so it wins when the reversed flag is set as well.
    if (bufferFlags & BufferFlag::kTwoSided)
        return Cull::None;
    return bufferFlags & BufferFlag::kReversed ? Cull::Front : Cull::Back;
}

uint32_t VertexFeatures(const VDrawState& record, uint32_t format, const VLight& light)
{
    uint32_t features = Feature::kBuffered;
    // Skinning needs both halves: indices in the vertices and matrices in the record. With either
    // missing, the vertices are drawn as they stand.
    if ((format & VertexFormat::kBoneIndices) && !record.bones.empty())
        features |= Feature::kSkinned;
    if (record.colourMask != VDrawState::kNoColourMask)
        features |= Feature::kColourMask;
    // Full white leaves out vertex colours and lighting, but skinning and the colour mask, decided
    // above, still apply.
    if (record.bufferFlags & BufferFlag::kFullWhite)
        return features;

    if (format & VertexFormat::kColour)
        features |= Feature::kVertexColour;
    const bool shines = light.kind == VLightKind::Point || light.kind == VLightKind::Directional;
    // The two-sided variant is set only together with kLit, never by itself.
    if (shines && (format & VertexFormat::kNormal) && !(record.bufferFlags & BufferFlag::kUnlit))
        features |= Feature::kLit | (record.bufferFlags & BufferFlag::kTwoSided ? Feature::kLitTwoSided : 0);
    return features;
}

/// A graphics card does not check indices, and may hang on one that leads outside the vertex buffer.
bool NamesOnlyExistingVertices(const VDrawState& record, const GlBuffer& vertices, const GlBuffer& indices)
{
    // The buffer's highest index settles the usual case without a scan. If that is 500 and there
    // are 300 vertices, the draw's own indices are searched, and a draw that goes no higher than
    // 299 passes. The subspan requires that the index range was checked first.
    return indices.highestIndex < vertices.count ||
           std::ranges::max(indices.indices.subspan(record.firstIndex, record.indexCount)) < vertices.count;
}

void SendVector(GLint uniform, const Vec3& vector)
{
    glUniform3f(uniform, vector.x, vector.y, vector.z);
}

void SendWorld(GLint uniform, const Matrix43& m)
{
    // Four columns of three floats, in the column-major order that GL_FALSE announces.
    const float columns[] = {m.xAxis.x, m.xAxis.y, m.xAxis.z, m.yAxis.x,       m.yAxis.y,       m.yAxis.z,
                             m.zAxis.x, m.zAxis.y, m.zAxis.z, m.translation.x, m.translation.y, m.translation.z};
    glUniformMatrix4x3fv(uniform, 1, GL_FALSE, columns);
}

void SendLight(const Program& program, const VLight& light, const Vec3& origin)
{
    // One direction serves the whole draw, measured from the object's origin: a point light at (0,
    // 10, 0) and an origin at (0, 4, 0) give (0, 6, 0), normalised to (0, 1, 0). A directional
    // light's vector is negated to point back towards the light.
    const Vec3 toLight = light.kind == VLightKind::Point ? light.vector - origin : -light.vector;
    SendVector(program.toLight, toLight.Normalized());
    SendVector(program.lightVector, light.vector);
    glUniform3fv(program.diffuse, 1, ToRgba(light.diffuse).data());
    glUniform3fv(program.ambient, 1, ToRgba(light.ambient).data());
}

/// Full ambient light and no other: the lit program's shade comes out unchanged.
void SendNoLight(const Program& program)
{
    SendVector(program.toLight, {});
    SendVector(program.lightVector, {});
    glUniform3f(program.diffuse, 0, 0, 0);
    glUniform3f(program.ambient, 1, 1, 1);
}

} // namespace

std::optional<BufferedDraw> BufferedDraw::Make(RenderState state, const VViewState& view, const VDrawState& record,
                                               const GlBuffer& vertices, const GlBuffer& indices)
{
    // Subtracting from the size avoids the overflow that first + count could cause. With a size of
    // 100, first 90 and count 10 fit, but count 11 does not.
    const auto fits = [](int first, int count, int size) { return first >= 0 && count > 0 && count <= size - first; };
    // The order matters: the index scan takes a subspan, so both ranges must have passed before it
    // runs.
    if (!fits(record.firstVertex, record.vertexCount, vertices.count) ||
        !fits(record.firstIndex, record.indexCount, indices.count) ||
        !NamesOnlyExistingVertices(record, vertices, indices))
        return std::nullopt;
    state.features |= VertexFeatures(record, vertices.format, view.light);
    state.cull = CullFor(record.bufferFlags);
    return BufferedDraw{state, view, record, vertices.vertexArray, indices.buffer};
}

BufferedDrawer::BufferedDrawer(Pipeline& pipeline) : m_pipeline(pipeline), m_bones(kMaxBones)
{
    // Fills and binds the block before any draw, so that it has memory behind it even if no
    // skinned draw has come yet.
    SendBones({});
}

void BufferedDrawer::Draw(const BufferedDraw& draw)
{
    const VDrawState& record = draw.record;
    // Comes before the uniforms, because glUniform calls write to the program in use.
    const Program& program = m_pipeline.Apply(draw.state);
    // The engine's rows are OpenGL's columns, which is just the change from row vectors to column vectors.
    SendWorld(program.world, record.world);
    glUniformMatrix4fv(program.view, 1, GL_FALSE, &draw.view.view[0][0]);
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, &draw.view.projection[0][0]);
    glUniform4fv(program.tint, 1, ToRgba(record.colour).data());
    glUniform4fv(program.colourFloor, 1, ToRgba(IgnoredColourBits(record.flags, Source::Buffers)).data());
    const uint32_t features = draw.state.features;
    // Sent whether on or off, since a program's uniforms keep their values from one draw to the
    // next.
    glUniform1i(program.vertexColour, (features & Feature::kVertexColour) != 0);
    glUniform1i(program.litTwoSided, (features & Feature::kLitTwoSided) != 0);
    glUniform1i(program.masked, (features & Feature::kColourMask) != 0);
    if (features & Feature::kColourMask)
        glUniform1ui(program.colourMask, record.colourMask);
    if (features & Feature::kLit)
        SendLight(program, draw.view.light, record.world.translation);
    else
        SendNoLight(program);
    if (features & Feature::kSkinned)
        SendBones(record.bones);

    const GLenum triangles = record.bufferFlags & BufferFlag::kStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLES;
    glBindVertexArray(draw.vertexArray);
    // The element binding is part of the vertex array's state, so it has to follow
    // glBindVertexArray; before it, the index buffer would be attached to the previous vertex
    // array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, draw.indexBuffer);
    // The last argument is an offset in bytes: a first index of 6 starts at byte 12.
    m_pipeline.DrawElements(draw.state.shape == Shape::Lines ? GL_LINES : triangles, record.indexCount,
                            GL_UNSIGNED_SHORT, record.firstIndex * sizeof(uint16_t));
}

// Bones beyond kMaxBones are dropped. A shorter list overwrites only the front of m_bones, and the
// rest keeps the matrices of earlier draws.
void BufferedDrawer::SendBones(std::span<const Matrix43> bones)
{
    // The whole block goes every time, so that any index byte finds a matrix.
    bones = bones.first(std::min(bones.size(), m_bones.size()));
    std::transform(bones.begin(), bones.end(), m_bones.begin(), [](const Matrix43& m) {
        // The matrix is stored by axis, so this transposes it: each row gathers one coordinate of
        // the three axes and ends with that of the translation.
        return BoneRows{m.xAxis.x, m.yAxis.x, m.zAxis.x, m.translation.x, //
                        m.xAxis.y, m.yAxis.y, m.zAxis.y, m.translation.y, //
                        m.xAxis.z, m.yAxis.z, m.zAxis.z, m.translation.z};
    });
    // This also sets the general GL_UNIFORM_BUFFER binding, which glBufferData writes through on
    // the next line.
    glBindBufferBase(GL_UNIFORM_BUFFER, kBoneBlockBinding, m_boneBuffer.Name());
    glBufferData(GL_UNIFORM_BUFFER, kMaxBones * sizeof(BoneRows), m_bones.data(), GL_STREAM_DRAW);
}
