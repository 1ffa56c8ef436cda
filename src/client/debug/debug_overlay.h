// The developer's view of a frame: rates, the device's counters and graphs. Shown while `AppState::debugInfo` is set.
#pragma once

#include "app/debug/value_graph.h"
#include "engine/core/devices/video_device.h"

#include <optional>

class DebugOverlay {
public:
    explicit DebugOverlay(const VVideoDevice& device);

    /// Once per update, with real time.
    void Update(float seconds);
    /// Once per frame.
    void Draw(VRenderView& view);

    /// Flips the overlay if its key was pressed. The players' build does not call it.
    static void ToggleDebugInfo();

private:
    struct Counts {
        int updates = 0;
        int frames = 0;
    };

    void MeasureRates();
    void DrawTexts(VRenderView& view) const;

    const VVideoDevice& m_device;
    CLineGraph m_frameRateGraph;
    CLineGraph m_memoryGraph;
    std::optional<size_t> m_firstBytes;

    Counts m_counts;
    Counts m_perSecond;
    std::optional<uint32_t> m_secondStartMs;
    /// Taken once each time the overlay comes on.
    std::optional<VDeviceUsage> m_usage;
};
