/*
 * Rounds the edges of a drawing out to whole cells, and keeps for each cell the run marked there
 * last.
 */
#include "device/video/overlap_grid.h"

#include <algorithm>

int OverlapGrid::CellOf(float pixel)
{
    // Pixel 20 falls in cell 2, and 5000 is held at 127. The limit comes before the cast, which is
    // undefined for a float beyond int.
    return pixel > 0 ? static_cast<int>(std::min(pixel / kCellPixels, kCellsPerSide - 1.0f)) : 0;
}

OverlapGrid::Area OverlapGrid::Around(float left, float top, float right, float bottom)
{
    constexpr float kLineReach = 1; // A line colours the pixels that it passes near.
    return {CellOf(left - kLineReach), CellOf(top - kLineReach), CellOf(right + kLineReach),
            CellOf(bottom + kLineReach)};
}

uint8_t OverlapGrid::LastRunIn(const Area& area) const
{
    uint8_t last = 0;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            last = std::max(last, m_lastRuns[y][x]);
    return last;
}

// Overwrites without comparing, so runs must be marked in rising order.
void OverlapGrid::Mark(const Area& area, uint8_t run)
{
    for (int y = area.top; y <= area.bottom; ++y)
        std::fill_n(&m_lastRuns[y][area.left], area.right - area.left + 1, run);
}
