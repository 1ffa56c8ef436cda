// Remembers roughly which run of a batch was the last to draw on each part of the target. It may see an overlap where
// there is none, but never misses one.
#pragma once

#include <array>
#include <cstdint>

class OverlapGrid {
public:
    /// Inclusive ranges of cells.
    struct Area {
        int left, top, right, bottom;
    };

    /// The cells on which something with these edges, in pixels, may draw.
    static Area Around(float left, float top, float right, float bottom);

    /// 0 where nothing is drawn yet.
    uint8_t LastRunIn(const Area& area) const;
    void Mark(const Area& area, uint8_t run);
    void Clear() { m_lastRuns = {}; }

private:
    static constexpr int kCellPixels = 8;
    /// What lies beyond the grid counts toward the cells at its edge.
    static constexpr int kCellsPerSide = 128;

    static int CellOf(float pixel);

    std::array<std::array<uint8_t, kCellsPerSide>, kCellsPerSide> m_lastRuns{};
};
