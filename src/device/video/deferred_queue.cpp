/*
 * Collects draws in two lists, one for screen geometry and one for buffered draws, with a common
 * list of turns that refers to both by index. Each turn carries a depth, and Draw sorts the turns
 * and plays them back from far to near. Geometry and bones are pooled in shared vectors, in which
 * items hold positions, so growth of a pool does not upset them.
 */
#include "device/video/deferred_queue.h"

#include <algorithm>
#include <cmath>

void DeferredQueue::CloseScreenItem(const RenderState& state, ScreenRange range, float depthBias)
{
    // AddScreen noted the start before the fill, so everything past it belongs to this item.
    range.vertexCount = m_geometry.vertices.size() - range.firstVertex;
    range.indexCount = m_geometry.indices.size() - range.firstIndex;
    if (range.indexCount == 0)
        return;

    // Through the indices, because vertices that none of them names were never projected.
    float sum = 0;
    for (const uint32_t index : std::span(m_geometry.indices).subspan(range.firstIndex)) {
        const float rhw = m_geometry.vertices[index].rhw;
        // The depth is the mean over the indices: with a bias of 1, rhw values of 0.5 and 0.25
        // give (2 + 4) / 2 = 3. A vertex without a positive rhw adds 0 but still counts in the
        // divisor.
        sum += rhw > 0 ? depthBias / rhw : 0;
    }
    AddTurn(sum / static_cast<float>(range.indexCount), false, m_screenItems.size());
    m_screenItems.push_back({state, range});
}

void DeferredQueue::AddBuffered(const BufferedDraw& draw)
{
    const std::span<const Matrix43> bones = draw.record.bones;
    AddTurn(draw.record.depthKey, true, m_bufferedItems.size());
    m_bufferedItems.push_back({draw, m_bones.size(), bones.size()});
    // The record only refers to its bones, so they are copied here to last until the draw.
    m_bones.insert(m_bones.end(), bones.begin(), bones.end());
}

void DeferredQueue::AddTurn(float depth, bool buffered, size_t item)
{
    // NaN compares false with everything and would break the sort's ordering, so it becomes 0.
    m_turns.push_back({std::isnan(depth) ? 0 : depth, m_turns.size(), buffered, item});
}

bool DeferredQueue::Reads(GLuint texture) const
{
    const auto reads = [texture](const RenderState& state) {
        return state.first.name == texture || state.second.name == texture;
    };
    return std::ranges::any_of(m_screenItems, [&](const ScreenItem& item) { return reads(item.state); }) ||
           std::ranges::any_of(m_bufferedItems, [&](const BufferedItem& item) { return reads(item.draw.state); });
}

void DeferredQueue::Draw(ScreenBatch& batch, BufferedDrawer& drawer)
{
    // std::sort does not keep equal elements in order, hence the comparison by arrival.
    std::sort(m_turns.begin(), m_turns.end(), [](const Turn& a, const Turn& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.arrival < b.arrival;
    });
    for (const Turn& turn : m_turns) {
        if (turn.buffered) {
            BufferedItem& item = m_bufferedItems[turn.item];
            // The pool no longer grows at this point, so a span into it holds for the draw.
            item.draw.record.bones = std::span(m_bones).subspan(item.firstBone, item.boneCount);
            // Flushes the screen primitives gathered so far, which lie farther away and must be
            // drawn before this one.
            batch.Draw();
            drawer.Draw(item.draw);
        } else {
            const ScreenItem& item = m_screenItems[turn.item];
            batch.Add(item.state, m_geometry, item.range);
        }
    }
    m_turns.clear();
    m_screenItems.clear();
    m_bufferedItems.clear();
    m_geometry.Clear();
    m_bones.clear();
}
