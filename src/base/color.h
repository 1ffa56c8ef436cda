// Colours are 32-bit words, 0xAARRGGBB.
#pragma once

#include <cstdint>

constexpr uint32_t kAlphaMask = 0xFF000000;
constexpr uint32_t kRgbMask = 0x00FFFFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

// clang-format off
constexpr uint32_t AlphaOf(uint32_t color) { return color >> 24; }
constexpr uint32_t RedOf(uint32_t color) { return color >> 16 & 0xFF; }
constexpr uint32_t GreenOf(uint32_t color) { return color >> 8 & 0xFF; }
constexpr uint32_t BlueOf(uint32_t color) { return color & 0xFF; }
// clang-format on

/// Each channel keeps its low eight bits.
constexpr uint32_t MakeArgb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    return alpha << 24 | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}

constexpr uint32_t WithAlpha(uint32_t color, uint32_t alpha)
{
    return alpha << 24 | (color & kRgbMask);
}

/// One channel times `factor`, truncated and saturated.
constexpr uint32_t ScaleChannel(uint32_t channel, float factor)
{
    const float scaled = static_cast<float>(channel) * factor;
    return scaled >= 255.0f ? 255u : scaled > 0.0f ? static_cast<uint32_t>(scaled) : 0u;
}

/// Scales red, green and blue. The result's alpha is 0.
constexpr uint32_t ScaleColor(uint32_t color, float factor)
{
    return MakeArgb(0, ScaleChannel(RedOf(color), factor), ScaleChannel(GreenOf(color), factor),
                    ScaleChannel(BlueOf(color), factor));
}

/// Scales the alpha and keeps the rest.
constexpr uint32_t ScaleAlpha(uint32_t color, float factor)
{
    return WithAlpha(color, ScaleChannel(AlphaOf(color), factor));
}
