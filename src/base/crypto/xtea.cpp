/*
 * Enciphers and deciphers 8-byte blocks, each on its own, so equal blocks give equal results under
 * one key. One loop cuts the buffer into blocks and calls the block function it is handed.
 */
#include "base/crypto/xtea.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kCycles = 16;
constexpr uint32_t kDelta = 0x9E3779B9;

uint32_t Mix(uint32_t word)
{
    return (word << 4 ^ word >> 5) + word;
}

void ForEachBlock(std::span<uint8_t> data, const XteaKey& key, XteaBlock (*cipher)(XteaBlock, const XteaKey&))
{
    for (XteaBlock block; data.size() >= sizeof(block); data = data.subspan(sizeof(block))) {
        std::memcpy(block.data(), data.data(), sizeof(block));
        block = cipher(block, key);
        std::memcpy(data.data(), block.data(), sizeof(block));
    }
    // A 20-byte buffer has its last 4 bytes zeroed, and deciphering does not bring them back.
    std::fill(data.begin(), data.end(), 0);
}

} // namespace

XteaBlock XteaEncipherBlock(XteaBlock block, const XteaKey& key)
{
    auto [y, z] = block;
    for (uint32_t cycle = 0, sum = 0; cycle < kCycles; ++cycle) {
        y += Mix(z) ^ (sum + key[sum & 3]);
        sum += kDelta;
        z += Mix(y) ^ (sum + key[sum >> 11 & 3]);
    }
    return {y, z};
}

XteaBlock XteaDecipherBlock(XteaBlock block, const XteaKey& key)
{
    auto [y, z] = block;
    // Starts from the sum that enciphering ends with, 0xE3779B90 after wrapping at 32 bits, and
    // undoes its steps in reverse order.
    for (uint32_t cycle = 0, sum = kCycles * kDelta; cycle < kCycles; ++cycle) {
        z -= Mix(y) ^ (sum + key[sum >> 11 & 3]);
        sum -= kDelta;
        y -= Mix(z) ^ (sum + key[sum & 3]);
    }
    return {y, z};
}

void XteaEncipherBuffer(std::span<uint8_t> data, const XteaKey& key)
{
    ForEachBlock(data, key, XteaEncipherBlock);
}

void XteaDecipherBuffer(std::span<uint8_t> data, const XteaKey& key)
{
    ForEachBlock(data, key, XteaDecipherBlock);
}
