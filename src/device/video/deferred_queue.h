// See-through primitives wait here, each with the state that it was sent in, to be drawn far to near.
#pragma once

#include "device/video/buffered_draw.h"
#include "device/video/screen_batch.h"

class DeferredQueue {
public:
    /// Calls `fill` with the ScreenGeometry to add to. A vertex's camera depth is `depthBias` / rhw.
    template <class Fill>
    void AddScreen(const RenderState& state, float depthBias, Fill fill)
    {
        const ScreenRange start{.firstVertex = m_geometry.vertices.size(), .firstIndex = m_geometry.indices.size()};
        fill(m_geometry);
        CloseScreenItem(state, start, depthBias);
    }
    void AddBuffered(const BufferedDraw& draw);

    /// Empties the queue. The last screen primitives are left in the batch.
    void Draw(ScreenBatch& batch, BufferedDrawer& drawer);
    /// Whether a primitive that waits reads that texture.
    bool Reads(GLuint texture) const;

private:
    struct ScreenItem {
        RenderState state;
        ScreenRange range;
    };
    struct BufferedItem {
        BufferedDraw draw;
        size_t firstBone = 0;
        size_t boneCount = 0;
    };
    struct Turn {
        float depth = 0;
        size_t arrival = 0; ///< Keeps primitives of equal depth in the order that they were sent in.
        bool buffered = false;
        size_t item = 0;
    };

    void CloseScreenItem(const RenderState& state, ScreenRange range, float depthBias);
    void AddTurn(float depth, bool buffered, size_t item);

    std::vector<Turn> m_turns;
    std::vector<ScreenItem> m_screenItems;
    std::vector<BufferedItem> m_bufferedItems;
    ScreenGeometry m_geometry;
    std::vector<Matrix43> m_bones;
};
