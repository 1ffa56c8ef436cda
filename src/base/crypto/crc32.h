// CRC-32 of IEEE 802.3 and zlib: polynomial 0x04C11DB7 taken bit-reflected, started at all ones and complemented at
// the end, as zlib computes it. A course checks its hole files with it.
#pragma once

#include "base/bytes.h"

class CCrc32 {
public:
    static constexpr uint32_t kStart = 0xFFFFFFFF;

    /// Runs the bytes through a running value that began as `kStart`; the checksum is its complement.
    static uint32_t Update(ByteSpan bytes, uint32_t crc);

    /// The checksum of the bytes, at once; 0 for none.
    static uint32_t Crc32Buffer(ByteSpan bytes);
};
