// Where a particle's age lies among the keys of a list that may overlap: of those that cover it, the last one counts.
#pragma once

#include "particles/emitter/key_sweep.h"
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
        std::vector<KeyStretch> stretches;
        stretches.reserve(keys.size());
        for (const Keyframe<T>& key : keys)
            stretches.push_back({key.start, key.end});
        Build(stretches);
    }

    /// The key's place in the list, or -1 when none covers the time.
    int Find(float time) const { return m_bounds.empty() ? -1 : Search(time); }

private:
    /// Find, among bounds that are there.
    int Search(float time) const;
    void Build(std::span<const KeyStretch> stretches);
    void BuildCells();
    /// May be below 0 or past the last cell; not a number for a time that is not one.
    float CellOf(float time) const { return (time - m_bounds.front()) * m_cellsPerTime; }

    /// What a stretch of time even with the others answers, which a particle finds in one look: the key before its
    /// bound, at it and after it. A cell without a bound has an endless one. One with more has kSearch before, and the
    /// first of its bounds and the one past its last in place of the keys, and is searched.
    struct Cell {
        static constexpr int kSearch = -2;

        float bound = 0;
        int before = kSearch;
        int at = kSearch;
        int after = kSearch;
    };

    std::vector<float> m_bounds;   ///< every start and end, once each, in order
    std::vector<int> m_atBound;    ///< the key that counts at each bound
    std::vector<int> m_afterBound; ///< the key that counts between each bound and the next
    /// The time from the first bound to the last in even cells, one for each bound: a file's keys lie mostly evenly,
    /// so most cells hold a bound or none, whatever their number.
    std::vector<Cell> m_cells;
    float m_cellsPerTime = 0;
};
