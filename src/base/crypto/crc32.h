// CRC-32 of IEEE 802.3 and zlib: polynomial 0x04C11DB7 taken bit-reflected, started at all ones and complemented at
// the end. A course checks its hole files with it.
#pragma once

#include "base/bytes.h"

class CCrc32 {
public:
    static constexpr uint32_t kPolynomial = 0x04C11DB7;
    static constexpr uint32_t kStart = 0xFFFFFFFF;

    /// The low `bits` bits of `value` in reverse order; 0 when `bits` is below 1.
    static constexpr uint32_t Reflect(uint32_t value, int bits)
    {
        uint32_t reflected = 0;
        for (int bit = 0; bit < bits && bit < 32; ++bit)
            if (value & (1u << bit))
                reflected |= 1u << (bits - 1 - bit);
        return reflected;
    }

    /// Runs the bytes through a running value that began as `kStart`; the checksum is its complement.
    static uint32_t Update(ByteSpan bytes, uint32_t crc);

    /// The checksum of the bytes, at once; 0 for none.
    static uint32_t Crc32Buffer(ByteSpan bytes);
};
