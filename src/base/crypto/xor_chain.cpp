/*
 * Runs one template for all the functions: the direction decides which word is chained, the salt
 * what is mixed in besides. Decoding needs the same seed and salt as encoding.
 */
#include "base/crypto/xor_chain.h"

#include <cstring>

namespace {

enum class Direction { Encode, Decode };

/// `salt(i)` is XORed into whole word i.
template <Direction direction, class Salt>
void Chain(std::span<uint8_t> data, uint32_t previous, Salt salt)
{
    uint8_t* at = data.data();
    for (uint32_t i = 0; i < data.size() / sizeof(uint32_t); ++i, at += sizeof(uint32_t)) {
        uint32_t in;
        std::memcpy(&in, at, sizeof(in));
        const uint32_t out = in ^ previous ^ salt(i);
        std::memcpy(at, &out, sizeof(out));
        // The plain word is chained both ways. With seed 5 the words 1, 3 encode to 4, 2, and
        // decoding gives 4 ^ 5 = 1, then 2 ^ 1 = 3.
        previous = direction == Direction::Encode ? in : out;
    }
    // One to three leftover bytes take the chained word's low bytes first, without salt.
    for (; at != data.data() + data.size(); previous >>= 8)
        *at++ ^= static_cast<uint8_t>(previous);
}

constexpr auto kNoSalt = [](uint32_t) { return 0u; };

constexpr auto kMaskSalt = [](uint32_t i) {
    constexpr uint32_t kMask = 0x5A3C96E1;
    constexpr uint32_t kFirstAddend = 3;
    constexpr uint32_t kSecondAddend = 7;
    // The product wraps at 32 bits. Word 0 gets the bare mask, word 1 the mask ^ 32.
    return kMask ^ (i + kFirstAddend) * (i + kSecondAddend) * i * i;
};

} // namespace

void XorChainEncode(std::span<uint8_t> data, uint32_t seed)
{
    Chain<Direction::Encode>(data, seed, kNoSalt);
}

void XorChainDecode(std::span<uint8_t> data, uint32_t seed)
{
    Chain<Direction::Decode>(data, seed, kNoSalt);
}

void MaskChainEncode(std::span<uint8_t> data, uint32_t seed)
{
    Chain<Direction::Encode>(data, seed, kMaskSalt);
}

void MaskChainDecode(std::span<uint8_t> data, uint32_t seed)
{
    Chain<Direction::Decode>(data, seed, kMaskSalt);
}
