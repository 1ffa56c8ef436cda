// All the keys of a list that cover a time, for lists whose every covering key counts: spin keys add up, and each frame
// animation that covers a particle's age may turn its frame.
#pragma once

#include "particles/emitter/key_sweep.h"

#include <cstdint>
#include <span>
#include <vector>

/// Made once for a list of keys, it gives those that cover a time, in the list's order, in a look or two whatever their
/// number. Keys that pile up on one another beyond a few times their number are given all at once, and the caller
/// still asks each whether it covers the time.
class CoveringKeys {
public:
    using Stretch = KeyStretch;

    CoveringKeys() = default;
    explicit CoveringKeys(std::span<const Stretch> keys);

    /// Those that may cover the time: exactly those, unless they pile up.
    std::span<const uint32_t> At(float time) const { return m_keys.empty() ? std::span<const uint32_t>() : Look(time); }

private:
    std::span<const uint32_t> Look(float time) const;
    /// The pieces of time between the bounds, each with its keys: piece 2i is bound i itself, piece 2i + 1 the time
    /// between it and the next.
    size_t PieceOf(float time) const;
    float CellOf(float time) const { return (time - m_bounds.front()) * m_cellsPerTime; }
    size_t CellIndexOf(float time) const;

    std::vector<float> m_bounds;     ///< every start and end, once each, in order
    std::vector<uint32_t> m_keys;    ///< of each piece in turn
    std::vector<uint32_t> m_pieceAt; ///< where each piece's keys begin in `m_keys`, and one past the last
    /// The time from the first bound to the last in even cells, one for each bound, each with the first bound that
    /// lies in it or after it, and one past the last: most cells hold a bound or none.
    std::vector<uint32_t> m_firstBound;
    float m_cellsPerTime = 0;
    bool m_piledUp = false; ///< Then `m_keys` holds every key, once.
};
