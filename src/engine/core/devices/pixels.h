// Pictures as the video device takes and gives them: borrowed rows of pixels, with row 0 on top.
#pragma once

#include <cstdint>

/// A picture to read from.
struct VPixels {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0; ///< 8 (palette indices), 24 (blue, green, red) or 32 (blue, green, red, alpha).
    int stride = 0;       ///< Bytes from one row to the next.
    const uint8_t* rows = nullptr;
    const uint8_t* palette = nullptr; ///< For 8 bits: 256 entries of blue, green, red and an unused byte.
};

/// A picture of 24 or 32 bits to write into.
struct VPixelTarget {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int stride = 0;
    uint8_t* rows = nullptr;
};

struct VPixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const VPixelRect&) const = default;
};
