#include "particles/emitter/key_index.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

    BuildCells();
}

void LastKeyIndex::BuildCells()
{
    if (m_bounds.size() < 2)
        return;
    const float span = m_bounds.back() - m_bounds.front();
    const size_t cells = m_bounds.size();
    m_cellsPerTime = std::isfinite(span) && span > 0 ? static_cast<float>(cells) / span : 0;
    if (!std::isfinite(m_cellsPerTime) || m_cellsPerTime <= 0)
        return;

    // A bound lies in the cell that a time equal to it looks in. Cells only grow with the time, so a time in a cell
    // comes after every bound of the cells before and before every bound of the cells after: only the cell's own
    // bounds need comparing.
    m_cells.resize(cells);
    int before = -1;
    for (size_t cell = 0, bound = 0; cell < cells; ++cell) {
        const size_t first = bound;
        while (bound < m_bounds.size() && CellOf(m_bounds[bound]) < static_cast<float>(cell + 1))
            ++bound;
        Cell& own = m_cells[cell];
        if (bound == first) {
            own = {std::numeric_limits<float>::infinity(), before, before, before};
        } else if (bound == first + 1) {
            own = {m_bounds[first], before, m_atBound[first], m_afterBound[first]};
            before = m_afterBound[first];
        } else {
            own.at = static_cast<int>(first);
            own.after = static_cast<int>(bound);
            before = m_afterBound[bound - 1];
        }
    }
}

int LastKeyIndex::Search(float time) const
{
    const auto begin = m_bounds.begin();
    // A time outside the cells, or not a number, is searched for among all the bounds.
    auto after = m_bounds.end();
    if (const float cell = CellOf(time); cell >= 0 && cell < static_cast<float>(m_cells.size())) {
        const Cell& own = m_cells[static_cast<size_t>(cell)];
        if (own.before != Cell::kSearch)
            return time < own.bound ? own.before : time == own.bound ? own.at : own.after;
        after = std::upper_bound(begin + own.at, begin + own.after, time);
    } else {
        after = std::upper_bound(begin, m_bounds.end(), time);
    }
    // The last bound that is not after the time.
    if (after == begin)
        return -1;
    const auto bound = static_cast<size_t>(after - begin - 1);
    return m_bounds[bound] == time ? m_atBound[bound] : m_afterBound[bound];
}
