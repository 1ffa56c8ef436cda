// A small screen on the real device, and short ways to put textures and quads on it.
#pragma once

#include "base/bytes.h"
#include "base/color.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/devices/texture_flags.h"
#include "engine/core/devices/vertex.h"
#include "support/device/device_rig.h"

#include <gmock/gmock.h>

#include <array>

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

/// Allows for the driver's rounding.
MATCHER_P(IsColour, expected, "")
{
    *result_listener << std::hex << "0x" << arg << " is not 0x" << (expected & kRgbMask);
    return ColourDistance(arg, expected) <= 2;
}

/// A 32-bit picture from ARGB words, row after row.
VDib Picture(int width, const std::vector<uint32_t>& texels);

class VideoTest : public testing::Test {
protected:
    static constexpr int kSide = 32;
    static constexpr VPixelRect kScreen{0, 0, kSide, kSide};
    using Corners = std::array<VVertex, 4>;

    /// Covers exactly the pixels of `area`, with both UV pairs from 0 to 1.
    static Corners Quad(uint32_t colour, float depth = 0.5f, const VPixelRect& area = kScreen);

    uint32_t Texture(int width, const std::vector<uint32_t>& texels, uint32_t flags = 0);
    void Draw(const Corners& corners, uint32_t flags);
    void DrawIndexed(const Corners& corners, uint32_t flags);
    void ClearTo(uint32_t colour) { video.Clear(colour, VClear::Both); }
    uint32_t Middle() { return rig.Pixel(kSide / 2, kSide / 2); }

    DeviceRig rig{kSide, kSide};
    VVideoDevice& video = rig.Video();
};
