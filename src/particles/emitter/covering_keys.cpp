#include "particles/emitter/covering_keys.h"

#include <algorithm>
#include <cmath>

namespace {

/// Beyond this many keys in all the pieces together, for each key, the keys pile up.
constexpr size_t kMostCoversPerKey = 8;

} // namespace

CoveringKeys::CoveringKeys(std::span<const Stretch> stretches)
{
    KeySweep sweep(stretches);
    if (sweep.Keys().empty())
        return;
    m_bounds = sweep.Bounds();
    const float span = m_bounds.back() - m_bounds.front();
    m_cellsPerTime = span > 0 && std::isfinite(span) ? static_cast<float>(m_bounds.size()) / span : 0;
    if (!std::isfinite(m_cellsPerTime))
        m_cellsPerTime = 0;

    const size_t most = kMostCoversPerKey * sweep.Keys().size();
    m_pieceAt.push_back(0);
    while (sweep.Next()) {
        m_keys.insert(m_keys.end(), sweep.Covering().begin(), sweep.Covering().end());
        m_pieceAt.push_back(static_cast<uint32_t>(m_keys.size()));
        if (m_keys.size() > most) {
            m_piledUp = true;
            m_keys = sweep.Keys();
            m_pieceAt.clear();
            return;
        }
    }

    // A bound lies in the cell that a time equal to it looks in. Cells only grow with the time, so a time in a cell
    // comes after every bound of the cells before and before every bound of the cells after.
    const size_t cells = m_bounds.size();
    m_firstBound.resize(cells + 1);
    for (size_t cell = 0, bound = 0; cell <= cells; ++cell) {
        while (bound < m_bounds.size() && CellIndexOf(m_bounds[bound]) < cell)
            ++bound;
        m_firstBound[cell] = static_cast<uint32_t>(bound);
    }
}

size_t CoveringKeys::CellIndexOf(float time) const
{
    const float cell = CellOf(time);
    const size_t last = m_bounds.size() - 1;
    return cell > 0 ? std::min(static_cast<size_t>(std::min(cell, static_cast<float>(last))), last) : 0;
}

size_t CoveringKeys::PieceOf(float time) const
{
    const size_t cell = CellIndexOf(time);
    const auto begin = m_bounds.begin();
    // The last bound that is not after the time; there is one, as the time is not before the first.
    const auto after = std::upper_bound(begin + m_firstBound[cell], begin + m_firstBound[cell + 1], time);
    const auto bound = static_cast<size_t>(after - begin) - 1;
    return m_bounds[bound] == time ? 2 * bound : 2 * bound + 1;
}

std::span<const uint32_t> CoveringKeys::Look(float time) const
{
    if (m_piledUp)
        return m_keys;
    // No key covers a time before the first bound or after the last, nor one that is not a number.
    if (m_bounds.empty() || !(time >= m_bounds.front() && time <= m_bounds.back()))
        return {};
    const size_t piece = PieceOf(time);
    return std::span(m_keys).subspan(m_pieceAt[piece], m_pieceAt[piece + 1] - m_pieceAt[piece]);
}
