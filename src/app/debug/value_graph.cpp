/*
 * Keeps a fixed number of samples in a ring and plots them in a rectangle. SetSample overwrites
 * the slot at the cursor and Advance moves on to the oldest one, so a caller sets first and then
 * advances. Until Init gives the ring a size, both do nothing and reads return 0.
 */
#include "app/debug/value_graph.h"

#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/render/render_view.h"

#include <algorithm>

void CValueGraph::Init(int count, int fullScale, const Rect& rect)
{
    m_samples.assign(count, 0);
    m_cursor = 0;
    m_fullScale = fullScale;
    m_rect = rect;
}

void CValueGraph::SetSample(int value)
{
    if (!m_samples.empty())
        m_samples[m_cursor] = value == kRepeatSample ? GetSample(-1) : value;
}

void CValueGraph::Advance()
{
    if (!m_samples.empty())
        m_cursor = (m_cursor + 1) % GetCount();
}

// The remainder keeps the offset's sign, so count is added before the second one: with 5 samples
// and cursor 0, offset -1 gives (0 - 1 + 5) % 5 = 4.
int CValueGraph::GetSample(int offset) const
{
    const int count = GetCount();
    return count > 0 ? m_samples[(m_cursor + offset % count + count) % count] : 0;
}

float CValueGraph::ToScreenY(int value) const
{
    const float share = static_cast<float>(std::min(value, m_fullScale)) / static_cast<float>(m_fullScale);
    return m_rect.Bottom() - share * m_rect.height;
}

bool CValueGraph::Draw(VRenderView& view) const
{
    if (visible)
        VDrawRectOutline(view, m_rect, 0, frameColour);
    return visible;
}

bool CLineGraph::Draw(VRenderView& view) const
{
    if (!CValueGraph::Draw(view))
        return false;

    Vec2 from{GetRect().x - 1, ToScreenY(GetSample(-1))};
    for (int i = 0; i < GetCount(); ++i) {
        const Vec2 to{from.x + 1, ToScreenY(GetSample(i - 1))};
        view.DrawLine2DColour(from, to, lineColour);
        from = to;
    }
    return true;
}
