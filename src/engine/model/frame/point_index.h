// Finds, among many points, the first that coincides with a given one within the engine's tolerance, in constant time.
#pragma once

#include "base/math/vec3.h"

#include <cstdint>
#include <optional>
#include <vector>

class PointIndex {
public:
    explicit PointIndex(size_t expectedCount);

    /// Points are numbered from 0 in the order added. `tag` is a hash of whatever else must be equal for a match.
    void Add(const Vec3& point, uint64_t tag = 0);

    /// The lowest number of a point that coincides with `point`, has its tag, and passes `accepts(number)`.
    template <typename Accepts>
    std::optional<uint32_t> FindFirst(const Vec3& point, uint64_t tag, Accepts accepts) const
    {
        uint32_t first = kEnd;
        const Cell low = CellOf(point, -kTolerance);
        const Cell high = CellOf(point, kTolerance);
        for (int64_t x = low.x; x <= high.x; ++x)
            for (int64_t y = low.y; y <= high.y; ++y)
                for (int64_t z = low.z; z <= high.z; ++z)
                    for (uint32_t i = m_buckets[BucketOf({x, y, z}, tag)]; i != kEnd; i = m_entries[i].next)
                        if (i < first && m_entries[i].tag == tag && Vec3::NearlyEqual(m_entries[i].point, point) &&
                            accepts(i))
                            first = i;
        return first == kEnd ? std::nullopt : std::optional(first);
    }

private:
    static constexpr uint32_t kEnd = UINT32_MAX;

    struct Cell {
        int64_t x, y, z;
    };
    struct Entry {
        Vec3 point;
        uint32_t next;
        uint64_t tag;
    };

    static Cell CellOf(const Vec3& point, double margin);
    size_t BucketOf(const Cell& cell, uint64_t tag) const;

    std::vector<uint32_t> m_buckets; ///< the newest entry of each; a power of two of them
    std::vector<Entry> m_entries;
};

/// Folds one more value into a running hash.
constexpr uint64_t MixHash(uint64_t hash, uint64_t value)
{
    constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    hash = (hash ^ value) * kGoldenRatio;
    return hash ^ (hash >> 32);
}
