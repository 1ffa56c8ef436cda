#include "particles/emitter/key_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

void LastKeyIndex::Build(std::span<const KeyStretch> stretches)
{
    // Of the keys that cover a piece of time, the last counts. The pieces come in pairs: a bound, and the time after
    // it.
    KeySweep sweep(stretches);
    m_bounds = sweep.Bounds();
    const auto last = [&] { return sweep.Covering().empty() ? -1 : static_cast<int>(*sweep.Covering().rbegin()); };
    while (sweep.Next()) {
        m_atBound.push_back(last());
        sweep.Next();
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
