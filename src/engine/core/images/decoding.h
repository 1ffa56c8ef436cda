// What the image decoders have in common.
#pragma once

#include "base/bytes.h"
#include "engine/core/images/dib.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

/// Logs why the image is refused. The result stands for "no image".
std::nullptr_t RefuseImage(std::string_view name, std::string_view reason);

/// Whether a bitmap may be made with these measures, which come from a file. Pixels are counted, not bytes of the
/// file: a few hundred bytes of JPEG or PNG honestly hold a large flat picture.
constexpr bool IsSoundImageSize(int64_t width, int64_t height)
{
    constexpr int64_t kMaxSide = 16384;
    constexpr int64_t kMaxPixels = 8192 * 4096;
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

/// Where a file keeps uncompressed rows of 8, 24 or 32 bits.
struct StoredRows {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    size_t offset = 0;
    bool padded = false; ///< To four bytes.
    bool topFirst = false;
};

/// The bitmap of those rows, whose measures have been checked.
std::unique_ptr<VDib> ReadRows(ByteSpan file, const StoredRows& rows, std::string_view name);
