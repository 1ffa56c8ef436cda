// The holder of the numbers that decide a round: stats, club values, strokes.
#pragma once

#include <bit>
#include <cstdint>

/// 32 bits, read back as the type they were set as. Zero in both readings at first.
class CValueHolder {
public:
    void Set(int32_t value) { m_bits = value; }
    void Set(float value) { m_bits = std::bit_cast<int32_t>(value); }

    int32_t GetInt() const { return m_bits; }
    float GetFloat() const { return std::bit_cast<float>(m_bits); }

private:
    int32_t m_bits = 0;
};
