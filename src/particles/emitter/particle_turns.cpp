/*
 * Shares one counted turn among particles born in succession under the same frame.
 */
#include "particles/emitter/particle.h"

uint32_t ParticleTurns::Take(const ParticleTurn& turn)
{
    if (m_newest == kNone || m_turns[m_newest].turn.frame != turn.frame) {
        if (m_free.empty()) {
            m_free.push_back(static_cast<uint32_t>(m_turns.size()));
            m_turns.emplace_back();
            // Gives the free list room for every place, so GiveBack need not allocate.
            m_free.reserve(m_turns.capacity());
        }
        m_newest = m_free.back();
        m_free.pop_back();
        m_turns[m_newest].turn = turn;
    }
    ++m_turns[m_newest].holders;
    return m_newest;
}

void ParticleTurns::GiveBack(uint32_t place)
{
    if (--m_turns[place].holders != 0)
        return;
    m_free.push_back(place);
    // Take must not go on sharing a place that now waits in the free list.
    if (place == m_newest)
        m_newest = kNone;
}
