// The keys that cover each stretch of time of a list of keys that may overlap, found once by sweeping their bounds.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <vector>

/// The ages or times from which a key counts and until which, both included.
struct KeyStretch {
    float start;
    float end;
};

/// Goes through the pieces of time between the keys' bounds in order, bound 0 itself, the time between it and bound 1,
/// bound 1, and so on to the time after the last, with the keys that cover each.
class KeySweep {
public:
    /// Before the first piece.
    explicit KeySweep(std::span<const KeyStretch> stretches);

    /// Those that cover some time, in the list's order: a key whose end is before its start, or that is not a number,
    /// covers none.
    const std::vector<uint32_t>& Keys() const { return m_keys; }
    /// Every start and end of those keys, once each, in order.
    const std::vector<float>& Bounds() const { return m_bounds; }

    /// Moves on to the next piece; false past the last.
    bool Next();
    /// The keys that cover the piece, in the list's order.
    const std::set<uint32_t>& Covering() const { return m_covering; }

private:
    std::span<const KeyStretch> m_stretches;
    std::vector<uint32_t> m_keys;
    std::vector<float> m_bounds;
    std::vector<uint32_t> m_byStart;
    std::vector<uint32_t> m_byEnd;
    std::set<uint32_t> m_covering;
    size_t m_starting = 0;
    size_t m_ending = 0;
    size_t m_piece = 0; ///< how many pieces were gone to: piece 2i is bound i, 2i + 1 the time after it
};
