#include "base/crypto/crc32.h"

#include <zlib.h>

uint32_t CCrc32::Update(ByteSpan bytes, uint32_t crc)
{
    // zlib's running value is the complement of this one.
    return ~static_cast<uint32_t>(crc32_z(~crc, bytes.data(), bytes.size()));
}

uint32_t CCrc32::Crc32Buffer(ByteSpan bytes)
{
    if (bytes.empty())
        return 0;
    return ~Update(bytes, kStart);
}
