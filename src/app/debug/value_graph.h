// The value graphs of the debug overlay: a ring of samples, drawn in a rectangle.
#pragma once

#include "engine/core/draw2d/rect.h"

#include <cstdint>
#include <vector>

class VRenderView;

/// Keeps the samples, and draws only their frame.
class CValueGraph {
public:
    /// For `SetSample`.
    static constexpr int kRepeatSample = -1;

    virtual ~CValueGraph() = default;

    /// `fullScale` is the value at the top of the rectangle.
    void Init(int count, int fullScale, const Rect& rect);
    void SetSample(int value);
    void Advance();
    /// False when the graph is hidden.
    virtual bool Draw(VRenderView& view) const;

    /// The sample that lies `offset` places after the current one, round the ring.
    int GetSample(int offset) const;

    uint32_t frameColour = 0xFF000000;
    uint32_t lineColour = 0xFFFF0000;
    bool visible = true;

protected:
    int GetCount() const { return static_cast<int>(m_samples.size()); }
    const Rect& GetRect() const { return m_rect; }
    float ToScreenY(int value) const;

private:
    std::vector<int> m_samples;
    int m_cursor = 0;
    int m_fullScale = 1;
    Rect m_rect{};
};

/// Draws the samples as a line, one pixel apart.
class CLineGraph : public CValueGraph {
public:
    bool Draw(VRenderView& view) const override;
};
