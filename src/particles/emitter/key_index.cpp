#include "particles/emitter/key_index.h"

#include <algorithm>
#include <cmath>
#include <set>

void LastKeyIndex::Build(std::span<const Stretch> stretches)
{
    // A key whose end is before its start, or that is not a number, covers no time at all.
    std::vector<size_t> keys;
    for (size_t key = 0; key < stretches.size(); ++key)
        if (stretches[key].start <= stretches[key].end)
            keys.push_back(key);
    const auto startOf = [&](size_t key) { return stretches[key].start; };
    const auto endOf = [&](size_t key) { return stretches[key].end; };

    for (const size_t key : keys)
        m_bounds.insert(m_bounds.end(), {startOf(key), endOf(key)});
    std::ranges::sort(m_bounds);
    m_bounds.erase(std::unique(m_bounds.begin(), m_bounds.end()), m_bounds.end());

    std::vector<size_t> byStart = keys;
    std::vector<size_t> byEnd = keys;
    std::ranges::sort(byStart, {}, startOf);
    std::ranges::sort(byEnd, {}, endOf);

    // Sweeps the bounds with the keys that cover each, of which the last counts.
    std::set<size_t> covering;
    const auto last = [&] { return covering.empty() ? -1 : static_cast<int>(*covering.rbegin()); };
    auto starting = byStart.begin();
    auto ending = byEnd.begin();
    for (const float bound : m_bounds) {
        for (; starting != byStart.end() && startOf(*starting) == bound; ++starting)
            covering.insert(*starting);
        m_atBound.push_back(last());
        for (; ending != byEnd.end() && endOf(*ending) == bound; ++ending)
            covering.erase(*ending);
        m_afterBound.push_back(last());
    }

    if (m_bounds.size() < 2)
        return;
    const float span = m_bounds.back() - m_bounds.front();
    const size_t cells = m_bounds.size();
    m_cellsPerTime = std::isfinite(span) && span > 0 ? static_cast<float>(cells) / span : 0;
    for (size_t cell = 0, bound = 0; cell <= cells && m_cellsPerTime > 0; ++cell) {
        while (bound + 1 < m_bounds.size() &&
               (m_bounds[bound + 1] - m_bounds.front()) * m_cellsPerTime <= static_cast<float>(cell))
            ++bound;
        m_cellBounds.push_back(static_cast<uint32_t>(bound));
    }
}

ptrdiff_t LastKeyIndex::FindBound(float time) const
{
    auto low = m_bounds.begin();
    auto high = m_bounds.end();
    // The cell narrows the search; a time outside the bounds, or not a number, is left to the whole of it.
    const float cell = (time - m_bounds.front()) * m_cellsPerTime;
    if (!m_cellBounds.empty() && cell >= 0 && cell < static_cast<float>(m_cellBounds.size() - 1)) {
        const auto index = static_cast<size_t>(cell);
        low += m_cellBounds[index];
        high = m_bounds.begin() + m_cellBounds[index + 1] + 1;
    }
    const auto after = std::upper_bound(low, high, time);
    // Rounding can put a cell's first bound just after the time.
    if (after == low && low != m_bounds.begin())
        return std::upper_bound(m_bounds.begin(), low, time) - m_bounds.begin() - 1;
    return after - m_bounds.begin() - 1;
}

int LastKeyIndex::Find(float time) const
{
    if (m_bounds.empty())
        return -1;
    const ptrdiff_t bound = FindBound(time);
    if (bound < 0)
        return -1;
    const auto at = static_cast<size_t>(bound);
    return m_bounds[at] == time ? m_atBound[at] : m_afterBound[at];
}
