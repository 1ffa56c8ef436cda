/*
 * Turns a 32-bit key into a byte stream and XORs a buffer with it. A second Crypt with the same
 * key restores the buffer, because scheduling runs anew on each call.
 */
#include "base/crypto/rc4.h"

#include <numeric>
#include <utility>

void CRc4::SetKey(uint32_t key)
{
    for (size_t i = 0; i < m_key.size(); ++i)
        m_key[i] = static_cast<uint8_t>(key >> (8 * i));
}

void CRc4::KeySchedule(std::span<const uint8_t> key)
{
    std::iota(m_state.begin(), m_state.end(), uint8_t{0});
    m_i = 0;
    m_j = 0;
    // Returning here also keeps the remainder by key.size() below from dividing by zero.
    if (key.empty())
        return;
    uint8_t j = 0;
    for (size_t k = 0; k < m_state.size(); ++k) {
        j = static_cast<uint8_t>(j + m_state[k] + key[k % key.size()]);
        std::swap(m_state[k], m_state[j]);
    }
}

int CRc4::Crypt(uint8_t* buffer, size_t length)
{
    KeySchedule(m_key);
    for (size_t n = 0; n < length; ++n) {
        m_i = static_cast<uint8_t>(m_i + 1);
        m_j = static_cast<uint8_t>(m_j + m_state[m_i]);
        std::swap(m_state[m_i], m_state[m_j]);
        buffer[n] ^= m_state[static_cast<uint8_t>(m_state[m_i] + m_state[m_j])];
    }
    m_i = 0;
    m_j = 0;
    return 0;
}
