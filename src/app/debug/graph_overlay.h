// The traffic graph of the debug overlay: the bytes received and sent in each of the last thirty seconds.
#pragma once

#include "base/process_wide.h"

#include <array>
#include <cstddef>

class VRenderView;

class CGraphOverlay : public ProcessWide<CGraphOverlay> {
public:
    void Clear();
    void AddReceived(size_t bytes) { m_seconds[m_current].received += bytes; }
    void AddSent(size_t bytes) { m_seconds[m_current].sent += bytes; }
    /// Takes real time, not scaled time.
    void Tick(float seconds);
    /// False when the graph is hidden.
    bool Draw(VRenderView& view) const;

    bool visible = true;

private:
    struct Traffic {
        size_t received = 0;
        size_t sent = 0;
    };

    std::array<Traffic, 30> m_seconds;
    size_t m_current = 0;
    float m_elapsed = 0;
};
