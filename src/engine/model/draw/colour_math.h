// The integer arithmetic of vertex lighting. It works on red, green and blue, and every result has alpha 0.
#pragma once

#include "base/color.h"

#include <algorithm>

template <typename Combine>
constexpr uint32_t CombineChannels(uint32_t a, uint32_t b, Combine combine)
{
    return MakeArgb(0, combine(RedOf(a), RedOf(b)), combine(GreenOf(a), GreenOf(b)), combine(BlueOf(a), BlueOf(b)));
}

/// a x b / 256
constexpr uint32_t ColourModulate(uint32_t a, uint32_t b)
{
    return CombineChannels(a, b, [](uint32_t x, uint32_t y) { return x * y >> 8; });
}

constexpr uint32_t ColourAddSaturate(uint32_t a, uint32_t b)
{
    return CombineChannels(a, b, [](uint32_t x, uint32_t y) { return std::min(x + y, 0xFFu); });
}

/// base + add x k / 256, saturated
constexpr uint32_t ColourAddScaled(uint32_t base, uint32_t add, uint8_t k)
{
    return CombineChannels(base, add, [k](uint32_t x, uint32_t y) { return std::min(x + (y * k >> 8), 0xFFu); });
}
