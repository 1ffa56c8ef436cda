// The chained XOR that scrambles packet bodies and the launcher's hand-off block. It hides nothing from anybody who
// looks; it is what the peers speak.
#pragma once

#include <cstdint>
#include <span>

/// In place. Each little-endian word is XORed with the plain word before it, the first with `seed`. The bytes after the
/// last whole word count as the start of one more.
void XorChainEncode(std::span<uint8_t> data, uint32_t seed);
void XorChainDecode(std::span<uint8_t> data, uint32_t seed);

/// A variant that also mixes a mask and each word's position into the whole words.
void MaskChainEncode(std::span<uint8_t> data, uint32_t seed);
void MaskChainDecode(std::span<uint8_t> data, uint32_t seed);
