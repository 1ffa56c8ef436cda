// XTEA as the data archive uses it: 16 cycles instead of the customary 32, on little-endian words, without chaining.
#pragma once

#include <array>
#include <cstdint>
#include <span>

using XteaKey = std::array<uint32_t, 4>;
using XteaBlock = std::array<uint32_t, 2>;

XteaBlock XteaEncipherBlock(XteaBlock block, const XteaKey& key);
XteaBlock XteaDecipherBlock(XteaBlock block, const XteaKey& key);

/// Every whole 8-byte block, in place. The bytes after the last one become zero.
void XteaEncipherBuffer(std::span<uint8_t> data, const XteaKey& key);
void XteaDecipherBuffer(std::span<uint8_t> data, const XteaKey& key);
