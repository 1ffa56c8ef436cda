#include "base/crypto/crc32.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> BuildTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < table.size(); ++i) {
        uint32_t value = CCrc32::Reflect(i, 8) << 24;
        for (int step = 0; step < 8; ++step)
            value = (value << 1) ^ ((value & 0x80000000u) ? CCrc32::kPolynomial : 0);
        table[i] = CCrc32::Reflect(value, 32);
    }
    return table;
}

/// Built with the program, so that no thread can see it half done.
constexpr std::array<uint32_t, 256> kTable = BuildTable();

} // namespace

uint32_t CCrc32::Update(ByteSpan bytes, uint32_t crc)
{
    for (const uint8_t byte : bytes)
        crc = (crc >> 8) ^ kTable[(crc & 0xFF) ^ byte];
    return crc;
}

uint32_t CCrc32::Crc32Buffer(ByteSpan bytes)
{
    if (bytes.empty())
        return 0;
    return ~Update(bytes, kStart);
}
