// Where a particle's age lies among the keys of a list that may overlap: of those that cover it, the last one counts.
#pragma once

#include "particles/emitter/particle_math.h"

#include <span>
#include <vector>

/// Made once for a list of keys, it finds the last one that covers a time by a binary search, whatever their number.
class LastKeyIndex {
public:
    LastKeyIndex() = default;

    template <class T>
    explicit LastKeyIndex(std::span<const Keyframe<T>> keys)
    {
        std::vector<Stretch> stretches;
        stretches.reserve(keys.size());
        for (const Keyframe<T>& key : keys)
            stretches.push_back({key.start, key.end});
        Build(stretches);
    }

    /// The key's place in the list, or -1 when none covers the time.
    int Find(float time) const;

private:
    struct Stretch {
        float start;
        float end;
    };

    void Build(std::span<const Stretch> stretches);
    /// The last bound that is not after the time, or -1.
    ptrdiff_t FindBound(float time) const;

    std::vector<float> m_bounds;   ///< every start and end, once each, in order
    std::vector<int> m_atBound;    ///< the key that counts at each bound
    std::vector<int> m_afterBound; ///< the key that counts between each bound and the next
    /// The time from the first bound to the last in even cells, one for each bound, and the first bound of each cell:
    /// a file's keys lie mostly evenly, so the search is short whatever their number.
    std::vector<uint32_t> m_cellBounds;
    float m_cellsPerTime = 0;
};
