#include "app/debug/graph_overlay.h"

#include "engine/core/render/render_view.h"

#include <algorithm>

namespace {

/// The foot of the oldest bar.
constexpr Vec2 kOrigin{10, 250};
constexpr size_t kFullScaleBytes = 100;
constexpr float kPixelsPerByte = 0.5f;
constexpr uint32_t kReceivedColour = 0xFFFF0000;
constexpr uint32_t kSentColour = 0xFF0000FF;

float BarHeight(size_t bytes)
{
    return static_cast<float>(std::min(bytes, kFullScaleBytes)) * kPixelsPerByte;
}

} // namespace

void CGraphOverlay::Clear()
{
    m_seconds.fill({});
    m_current = 0;
    m_elapsed = 0;
}

void CGraphOverlay::Tick(float seconds)
{
    m_elapsed += seconds;
    if (m_elapsed < 1)
        return;
    m_elapsed -= 1;
    m_current = (m_current + 1) % m_seconds.size();
    m_seconds[m_current] = {};
}

bool CGraphOverlay::Draw(VRenderView& view) const
{
    if (!visible)
        return false;

    // Each half of a bar is a pixel longer than its count, so that a quiet second still shows.
    for (size_t i = 0; i < m_seconds.size(); ++i) {
        const Traffic& traffic = m_seconds[(m_current + 1 + i) % m_seconds.size()];
        const float x = kOrigin.x + static_cast<float>(i);
        const float joint = kOrigin.y - BarHeight(traffic.received);
        view.DrawLine2DColour({x, kOrigin.y + 1}, {x, joint}, kReceivedColour);
        view.DrawLine2DColour({x, joint}, {x, joint - BarHeight(traffic.sent) - 1}, kSentColour);
    }
    return true;
}
