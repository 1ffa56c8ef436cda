/*
 * Sorts the bounds of a list of key stretches and steps through the pieces of time they make,
 * keeping a set of the keys in force. The constructor prepares the sorted lists, and `Next` then
 * only moves cursors forward through them. The stretches are borrowed, so they must outlive the
 * last call to `Next`.
 */
#include "particles/emitter/key_sweep.h"

#include <algorithm>

KeySweep::KeySweep(std::span<const KeyStretch> stretches) : m_stretches(stretches)
{
    for (uint32_t key = 0; key < stretches.size(); ++key)
        if (stretches[key].start <= stretches[key].end)
            m_keys.push_back(key);
    for (const uint32_t key : m_keys)
        m_bounds.insert(m_bounds.end(), {stretches[key].start, stretches[key].end});
    std::ranges::sort(m_bounds);
    m_bounds.erase(std::unique(m_bounds.begin(), m_bounds.end()), m_bounds.end());

    m_byStart = m_keys;
    m_byEnd = m_keys;
    std::ranges::sort(m_byStart, {}, [&](uint32_t key) { return stretches[key].start; });
    std::ranges::sort(m_byEnd, {}, [&](uint32_t key) { return stretches[key].end; });
}

bool KeySweep::Next()
{
    if (m_piece == 2 * m_bounds.size())
        return false;
    const float bound = m_bounds[m_piece / 2];
    // At a bound every key that starts there covers it already, and after it every key that ends there has ended.
    if (m_piece % 2 == 0) {
        // Keys 0 to 2 and 2 to 3 both cover bound 2: the second is added here, and the first
        // leaves only in the piece after.
        for (; m_starting < m_byStart.size() && m_stretches[m_byStart[m_starting]].start == bound; ++m_starting)
            m_covering.insert(m_byStart[m_starting]);
    } else {
        for (; m_ending < m_byEnd.size() && m_stretches[m_byEnd[m_ending]].end == bound; ++m_ending)
            m_covering.erase(m_byEnd[m_ending]);
    }
    ++m_piece;
    return true;
}
