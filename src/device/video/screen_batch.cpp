/*
 * Collects screen primitives into one vertex and index list, sorts them into runs of equal or
 * compatible state, and draws each run with one call. Both Add overloads append geometry and end
 * in FileUnder, which picks the run and notes a piece; Draw puts the pieces in run order, uploads
 * everything and empties the batch. The pieces must stay in the order of the indices, since
 * SortIndicesByRun walks the two side by side.
 */
#include "device/video/screen_batch.h"

#include "device/video/pipeline.h"
#include "device/video/shaders.h"
#include "engine/core/devices/vertex.h"

#include <algorithm>
#include <cstddef>

namespace {

ScreenVertex Copy(const VVertex& from, uint32_t colourBits)
{
    return {from.x, from.y, from.depth, from.rhw, from.colour | colourBits, from.u, from.v, from.u2, from.v2};
}

/// The second UV of a vertex that takes no texels from the texture of its run.
constexpr float kUntexturedUv = -1.0f;

/// A primitive with one texture, or none, whose second UV is free to say which.
bool HasOneTextureAtMost(const RenderState& state)
{
    // With two textures the second UV is a real coordinate, and a buffered program does not look
    // at its sign, so neither can carry the mark.
    return !state.second.name && !(state.features & Feature::kBuffered);
}

/// Whether primitives of `state` can be drawn in a run of `run`'s state, or the run's in `state`'s: equal, or the same
/// but for the texture that one of the two has, whose texels the other takes as white.
bool CanShare(const RenderState& run, const RenderState& state)
{
    if (run == state)
        return true;
    // When both have a texture, or neither has, nothing but full equality would do, and that was
    // ruled out above.
    if (!HasOneTextureAtMost(run) || !HasOneTextureAtMost(state) || !run.first.name == !state.first.name)
        return false;
    constexpr uint32_t kOfTheTexture = Feature::kTexture | Feature::kTextureAlpha | Feature::kCutOut;
    const RenderState& textured = run.first.name ? run : state;
    const RenderState& untextured = run.first.name ? state : run;
    // Gives the untextured state the other's texture and features, so that one comparison covers
    // all remaining fields, such as blend, depth, fog and scissor. The features are then compared
    // without the texture's bits: kTexture with kCutOut against none passes, while a fog bit in
    // just one of them fails.
    RenderState withTheTexture = untextured;
    withTheTexture.first = textured.first;
    withTheTexture.features = textured.features;
    return withTheTexture == textured && (textured.features & ~kOfTheTexture) == untextured.features;
}

/// Through the indices, of which there must be some, because vertices that none of them names were never projected.
OverlapGrid::Area AreaOf(std::span<const ScreenVertex> vertices, std::span<const uint32_t> indices)
{
    const ScreenVertex& first = vertices[indices.front()];
    float left = first.x, top = first.y, right = first.x, bottom = first.y;
    for (const uint32_t index : indices) {
        const ScreenVertex& vertex = vertices[index];
        left = std::min(left, vertex.x);
        top = std::min(top, vertex.y);
        right = std::max(right, vertex.x);
        bottom = std::max(bottom, vertex.y);
    }
    return OverlapGrid::Around(left, top, right, bottom);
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

    // Triangles fan out from the first vertex: a ring of four gives 0 1 2 and 0 2 3. Lines take
    // the vertices in pairs, 0 1 and 2 3, and an odd last vertex is left over. A ring too short
    // for one primitive adds vertices but no indices.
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
    // A missing vertex still takes a slot, so that the numbers in `list` need nothing but `first`
    // added to them.
    for (const VVertex* vertex : from)
        vertices.push_back(vertex ? Copy(*vertex, colourBits) : ScreenVertex{});

    const size_t corners = lines ? 2 : 3;
    const auto exists = [from](uint16_t index) { return index < from.size() && from[index]; };
    // An incomplete primitive at the end of the list is ignored.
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
    // The vertex array records the index buffer and the attribute layout from here on, which is
    // why Draw need not describe them again.
    glBindVertexArray(m_vertexArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer.Name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer.Name());
    DescribeFloats(Attribute::Position, 4, sizeof(ScreenVertex), offsetof(ScreenVertex, x));
    DescribeColour(sizeof(ScreenVertex), offsetof(ScreenVertex, colour));
    DescribeFloats(Attribute::Uv, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, u));
    DescribeFloats(Attribute::Uv2, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, u2));
}

void ScreenBatch::Add(const RenderState& state, const ScreenGeometry& from, const ScreenRange& range)
{
    Add(state, [&](ScreenGeometry& to) {
        const size_t first = to.vertices.size();
        const auto vertices = std::span(from.vertices).subspan(range.firstVertex, range.vertexCount);
        to.vertices.insert(to.vertices.end(), vertices.begin(), vertices.end());
        // Moves an index from its old place to the new one: index 12 of a range that starts at
        // vertex 10, copied to vertex 100, becomes 102.
        for (const uint32_t index : std::span(from.indices).subspan(range.firstIndex, range.indexCount))
            to.indices.push_back(static_cast<uint32_t>(index - range.firstVertex + first));
    });
}

void ScreenBatch::FileUnder(const RenderState& state, size_t firstVertex, std::span<const uint32_t> added)
{
    // Nothing would be drawn, and AreaOf needs at least one index. Vertices already added stay
    // unused until the next Draw clears them.
    if (added.empty())
        return;
    if (HasOneTextureAtMost(state)) {
        // The fragment shader tests this value for being negative, so a textured vertex gets 0
        // whatever the caller had put there.
        const float secondU = state.first.name ? 0.0f : kUntexturedUv;
        for (ScreenVertex& vertex : std::span(m_geometry.vertices).subspan(firstVertex))
            vertex.u2 = secondU;
    }

    const OverlapGrid::Area area = AreaOf(m_geometry.vertices, added);
    // The search starts at the last run that the area touches, since in an earlier one the
    // primitive would be drawn beneath what it should cover. Joining that very run is fine: the
    // pieces of a run keep their order of arrival.
    size_t run = m_overlaps.LastRunIn(area);
    while (run < m_runCount && !CanShare(m_runs[run].state, state))
        ++run;
    if (run == m_runCount)
        m_runs[m_runCount++] = {state};
    else if (state.first.name)
        m_runs[run].state = state; // A run that had no texture takes this one's.
    m_overlaps.Mark(area, static_cast<uint8_t>(run));
    m_runs[run].indexCount += added.size();
    m_pieces.push_back({run, added.size()});

    // Drawing as soon as the table is full leaves a free slot for the next call. It comes last
    // because it clears the geometry that `added` points into.
    if (m_runCount == kMaxRuns)
        Draw();
}

void ScreenBatch::SortIndicesByRun()
{
    // `next` holds where each run's indices go on. With runs of 6 and 3 indices they start at 0
    // and 6; pieces of 3 for runs 0, 1 and 0 are then copied to 0, 6 and 3.
    std::array<size_t, kMaxRuns> next{};
    for (size_t run = 1; run < m_runCount; ++run)
        next[run] = next[run - 1] + m_runs[run - 1].indexCount;

    m_sortedIndices.reserve(m_geometry.indices.capacity()); // The two grow in the same few steps.
    m_sortedIndices.resize(m_geometry.indices.size());
    const uint32_t* from = m_geometry.indices.data();
    for (const Piece& piece : m_pieces) {
        std::copy_n(from, piece.indexCount, &m_sortedIndices[next[piece.run]]);
        from += piece.indexCount;
        next[piece.run] += piece.indexCount;
    }
}

void ScreenBatch::Draw()
{
    if (m_runCount > 0) {
        SortIndicesByRun();
        glBindVertexArray(m_vertexArray.Name());
        // The array buffer's binding is not part of the vertex array, unlike the index buffer's,
        // so it must be set before the upload.
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer.Name());
        Stream(GL_ARRAY_BUFFER, m_geometry.vertices);
        Stream(GL_ELEMENT_ARRAY_BUFFER, m_sortedIndices);

        size_t firstIndex = 0;
        for (const Run& run : std::span(m_runs).first(m_runCount)) {
            m_pipeline.Apply(run.state);
            m_pipeline.DrawElements(run.state.shape == Shape::Lines ? GL_LINES : GL_TRIANGLES,
                                    static_cast<int>(run.indexCount), GL_UNSIGNED_INT, firstIndex * sizeof(uint32_t));
            firstIndex += run.indexCount;
        }
        m_runCount = 0;
        m_pieces.clear();
        m_overlaps.Clear();
    }
    // Outside the condition, because primitives without indices leave vertices behind even when
    // there is no run.
    m_geometry.Clear();
}
