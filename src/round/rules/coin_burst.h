// The coins that a Zel battle's pot pays out when it is won: a burst for every hole that it carried over, a tenth of
// a second apart.
#pragma once

#include <cstdint>
#include <optional>

class CoinBurst {
public:
    static constexpr float kIntervalSeconds = 0.1f;

    /// `count` bursts of coins of that value, the first a tenth of a second from now.
    void Start(int32_t value, int32_t count);
    /// The frame: the value of the burst that is due in it, none when none is. A frame takes one burst at most.
    std::optional<int32_t> Step(float seconds);

private:
    float m_timer = 0; ///< To the next burst; 0 when none is pending.
    int32_t m_count = 0, m_value = 0;
};
