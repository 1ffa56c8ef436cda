/*
 * Splits the time since the last frame into updates of at most `kMaxStepMs`: 250 ms become steps
 * of 100, 100 and 50.
 */
#include "client/frame_loop.h"

#include <algorithm>

bool CFrameLoop::RunSteps()
{
    constexpr float kSecondsPerMs = 0.001f;

    const uint32_t now = GetTime();
    // The unsigned difference stays right when the clock wraps.
    if (now - m_simulatedMs > kMaxLagMs)
        m_simulatedMs = now;

    while (m_simulatedMs != now) {
        const uint32_t stepMs = std::min(now - m_simulatedMs, kMaxStepMs);
        m_simulatedMs += stepMs;
        OnTick();
        Update(static_cast<float>(stepMs) * kSecondsPerMs);
    }

    if (m_quit)
        return false;
    Render();
    Present();
    return true;
}
