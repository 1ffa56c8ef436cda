/*
 * Produces 32-bit numbers with the MT19937 Mersenne Twister: Seed fills the state, Regenerate
 * renews it as a block and Next tempers one word per draw. m_index steers this: at 624 the next
 * draw regenerates first, at 625 it seeds first.
 */
#include "round/data/round_random.h"

void CMersenneTwister::Seed(uint32_t seed)
{
    if (seed != 0)
        m_seed = seed;
    // The original seeding: two steps of Knuth's multiplier for each word, the high halves of both kept.
    uint32_t s = m_seed;
    for (uint32_t& word : m_state) {
        word = s & 0xffff0000u;
        s = 69069u * s + 1u;
        word |= s >> 16;
        s = 69069u * s + 1u;
    }
    m_index = kWords;
}

void CMersenneTwister::Regenerate()
{
    constexpr uint32_t kMiddle = 397;
    constexpr uint32_t kUpper = 0x80000000u, kLower = 0x7fffffffu, kTwist = 0x9908b0dfu;
    // Must run upwards in place: from i = 227 on, (i + 397) % 624 wraps to words already renewed
    // in this pass.
    for (uint32_t i = 0; i < kWords; ++i) {
        const uint32_t y = (m_state[i] & kUpper) | (m_state[(i + 1) % kWords] & kLower);
        m_state[i] = m_state[(i + kMiddle) % kWords] ^ (y >> 1) ^ ((y & 1u) ? kTwist : 0u);
    }
    m_index = 0;
}

uint32_t CMersenneTwister::Next()
{
    if (m_index == kUnseeded)
        Seed(0);
    if (m_index >= kWords)
        Regenerate();
    uint32_t y = m_state[m_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}
