/*
 * Pays one burst whenever the countdown falls below zero, then starts it afresh in full while at
 * least one more burst remains.
 */
#include "round/rules/coin_burst.h"

void CoinBurst::Start(int32_t value, int32_t count)
{
    m_value = value;
    m_timer = kIntervalSeconds;
    m_count = count;
}

std::optional<int32_t> CoinBurst::Step(float seconds)
{
    if (m_timer <= 0)
        return std::nullopt;
    m_timer -= seconds;
    if (m_timer >= 0)
        return std::nullopt;
    const int32_t before = m_count--;
    m_timer = before >= 2 ? kIntervalSeconds : 0;
    return m_value;
}
