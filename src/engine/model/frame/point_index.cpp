#include "engine/model/frame/point_index.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

/// Cells are about a hundred tolerances wide, so few searches look into more than one.
constexpr double kCellsPerUnit = 1024.0;
constexpr double kLastCell = 1e18;

/// Cells are centred on round coordinates, which would otherwise all lie on borders.
int64_t CellCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int64_t>(std::floor(std::clamp(value * kCellsPerUnit + 0.5, -kLastCell, kLastCell)));
}

} // namespace

PointIndex::PointIndex(size_t expectedCount) : m_buckets(std::bit_ceil(expectedCount + 1), kEnd) {}

void PointIndex::Add(const Vec3& point, uint64_t tag)
{
    const auto number = static_cast<uint32_t>(m_entries.size());
    m_entries.push_back({point, kEnd, tag});

    // Such a point coincides with nothing, not even itself, and would only lengthen a chain.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        return;
    uint32_t& newest = m_buckets[BucketOf(CellOf(point, 0.0), tag)];
    m_entries.back().next = newest;
    newest = number;
}

PointIndex::Cell PointIndex::CellOf(const Vec3& point, double margin)
{
    return {CellCoordinate(point.x + margin), CellCoordinate(point.y + margin), CellCoordinate(point.z + margin)};
}

size_t PointIndex::BucketOf(const Cell& cell, uint64_t tag) const
{
    for (const int64_t coordinate : {cell.x, cell.y, cell.z})
        tag = MixHash(tag, static_cast<uint64_t>(coordinate));
    return tag & (m_buckets.size() - 1);
}
