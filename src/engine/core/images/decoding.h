// What the image decoders have in common.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// Logs why the image is refused. The result stands for "no image".
std::nullptr_t RefuseImage(std::string_view name, std::string_view reason);

/// Whether a bitmap may be made with these measures, which come from a file.
constexpr bool IsSoundImageSize(int64_t width, int64_t height)
{
    constexpr int64_t kMaxSide = 16384;
    constexpr int64_t kMaxPixels = 8192 * 4096; // A few kilobytes of PNG can honestly unpack to far more.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}
