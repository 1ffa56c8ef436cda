#include "device/video/screen_batch.h"

#include "device/video/pipeline.h"
#include "engine/core/devices/vertex.h"

#include <algorithm>
#include <cstddef>

namespace {

ScreenVertex Copy(const VVertex& from, uint32_t colourBits)
{
    return {from.x, from.y, from.depth, from.rhw, from.colour | colourBits, from.u, from.v, from.u2, from.v2};
}

/// Gives the buffer new memory, so that the driver need not wait for the draws that read the old.
template <class T>
void Stream(GLenum binding, const std::vector<T>& items)
{
    glBufferData(binding, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_STREAM_DRAW);
}

} // namespace

void ScreenGeometry::AddPolygon(std::span<const VVertex* const> ring, bool lines, uint32_t colourBits)
{
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const VVertex* vertex : ring)
        vertices.push_back(Copy(*vertex, colourBits));
    const auto end = static_cast<uint32_t>(vertices.size());

    for (uint32_t i = lines ? first : first + 1; i + 1 < end; i += lines ? 2 : 1) {
        if (!lines)
            indices.push_back(first);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
}

void ScreenGeometry::AddIndexed(std::span<const VVertex* const> from, std::span<const uint16_t> list, bool lines,
                                uint32_t colourBits)
{
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const VVertex* vertex : from)
        vertices.push_back(vertex ? Copy(*vertex, colourBits) : ScreenVertex{});

    const size_t corners = lines ? 2 : 3;
    const auto exists = [from](uint16_t index) { return index < from.size() && from[index]; };
    for (; list.size() >= corners; list = list.subspan(corners)) {
        const std::span<const uint16_t> primitive = list.first(corners);
        if (std::all_of(primitive.begin(), primitive.end(), exists))
            for (const uint16_t index : primitive)
                indices.push_back(first + index);
    }
}

void ScreenGeometry::Clear()
{
    vertices.clear();
    indices.clear();
}

ScreenBatch::ScreenBatch(Pipeline& pipeline) : m_pipeline(pipeline)
{
    glBindVertexArray(m_vertexArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer.Name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer.Name());
    DescribeFloats(Attribute::Position, 4, sizeof(ScreenVertex), offsetof(ScreenVertex, x));
    DescribeColour(sizeof(ScreenVertex), offsetof(ScreenVertex, colour));
    DescribeFloats(Attribute::Uv, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, u));
    DescribeFloats(Attribute::Uv2, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, u2));
}

ScreenGeometry& ScreenBatch::Open(const RenderState& state)
{
    if (state != m_state) {
        Draw();
        m_state = state;
    }
    return m_geometry;
}

void ScreenBatch::Add(const RenderState& state, const ScreenGeometry& from, const ScreenRange& range)
{
    ScreenGeometry& to = Open(state);
    const size_t first = to.vertices.size();
    const auto vertices = std::span(from.vertices).subspan(range.firstVertex, range.vertexCount);
    to.vertices.insert(to.vertices.end(), vertices.begin(), vertices.end());
    for (const uint32_t index : std::span(from.indices).subspan(range.firstIndex, range.indexCount))
        to.indices.push_back(static_cast<uint32_t>(index - range.firstVertex + first));
}

void ScreenBatch::Draw()
{
    if (!m_geometry.indices.empty()) {
        m_pipeline.Apply(m_state);
        glBindVertexArray(m_vertexArray.Name());
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer.Name());
        Stream(GL_ARRAY_BUFFER, m_geometry.vertices);
        Stream(GL_ELEMENT_ARRAY_BUFFER, m_geometry.indices);
        m_pipeline.DrawElements(m_state.shape == Shape::Lines ? GL_LINES : GL_TRIANGLES,
                                static_cast<int>(m_geometry.indices.size()), GL_UNSIGNED_INT, 0);
    }
    m_geometry.Clear();
}
