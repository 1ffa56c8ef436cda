/*
 * Blowfish over buffers of 8-byte blocks, each handled independently of the others. SetKey mixes
 * the key into a fresh copy of the starting tables and then runs the cipher itself to replace
 * them. Both buffer calls load a block as two little-endian words, transform them and store them
 * in the same order. The tables change only in SetKey, so it must come before any data meant for
 * that key.
 */
#include "base/crypto/blowfish.h"

#include "base/crypto/blowfish_digits.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr size_t kBlockSize = 8;
constexpr int kRounds = 16;

uint32_t LoadLittle(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

void StoreLittle(uint32_t value, uint8_t* bytes)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

size_t RoundedLength(size_t length)
{
    // Rounds up to whole blocks: 13 becomes 16, 16 stays 16 and 0 stays 0.
    return (length + kBlockSize - 1) / kBlockSize * kBlockSize;
}

} // namespace

struct CBlowfish::Boxes {
    std::array<uint32_t, 18> p = blowfish_digits::kP;
    std::array<std::array<uint32_t, 256>, 4> s = blowfish_digits::kS;
};

CBlowfish::CBlowfish() : m_boxes(std::make_unique<Boxes>()) {}

CBlowfish::~CBlowfish() = default;

void CBlowfish::SetKey(std::span<const uint8_t> key)
{
    *m_boxes = Boxes{};
    // An empty key leaves the starting tables as they are, and the modulo below would divide by
    // zero.
    if (key.empty())
        return;
    size_t position = 0;
    for (uint32_t& word : m_boxes->p) {
        uint32_t keyWord = 0;
        for (int i = 0; i < 4; ++i) {
            // Key bytes go in high byte first, unlike the data blocks, and start over when they
            // run out: with 5 bytes, the second word takes bytes 4, 0, 1 and 2. The 18 words use
            // at most 72 bytes.
            keyWord = keyWord << 8 | key[position];
            position = (position + 1) % key.size();
        }
        word ^= keyWord;
    }

    uint32_t left = 0;
    uint32_t right = 0;
    // Each result is the input of the next encryption, which already uses the words replaced so
    // far. The order, p first and then the four boxes, is therefore part of the key schedule.
    const auto fill = [&](std::span<uint32_t> words) {
        for (size_t i = 0; i < words.size(); i += 2) {
            EncryptBlock(left, right);
            words[i] = left;
            words[i + 1] = right;
        }
    };
    fill(m_boxes->p);
    for (auto& box : m_boxes->s)
        fill(box);
}

uint32_t CBlowfish::Round(uint32_t x) const
{
    const auto& s = m_boxes->s;
    return ((s[0][x >> 24] + s[1][(x >> 16) & 0xFF]) ^ s[2][(x >> 8) & 0xFF]) + s[3][x & 0xFF];
}

void CBlowfish::EncryptBlock(uint32_t& left, uint32_t& right) const
{
    const auto& p = m_boxes->p;
    for (int i = 0; i < kRounds; ++i) {
        left ^= p[i];
        right ^= Round(left);
        std::swap(left, right);
    }
    // Undoes the last round's swap, before the two remaining words of p go in.
    std::swap(left, right);
    right ^= p[kRounds];
    left ^= p[kRounds + 1];
}

void CBlowfish::DecryptBlock(uint32_t& left, uint32_t& right) const
{
    const auto& p = m_boxes->p;
    // The same rounds with p taken from its end, 17 down to 2, leaving 1 and 0 for the last step.
    for (int i = kRounds + 1; i > 1; --i) {
        left ^= p[i];
        right ^= Round(left);
        std::swap(left, right);
    }
    std::swap(left, right);
    right ^= p[1];
    left ^= p[0];
}

size_t CBlowfish::EncryptBuffer(const uint8_t* input, uint8_t* output, size_t length) const
{
    const size_t rounded = RoundedLength(length);
    // In place, the padding overwrites what follows the data, so the buffer must have room for the
    // rounded length.
    if (input == output)
        std::fill(output + length, output + rounded, uint8_t{0});
    for (size_t offset = 0; offset < rounded; offset += kBlockSize) {
        uint8_t* block = output + offset;
        if (input != output) {
            // Below 8 only in the last block: a length of 13 copies 8 bytes, then 5, and the fill
            // adds 3 zeros.
            const size_t count = std::min(kBlockSize, length - offset);
            std::memcpy(block, input + offset, count);
            std::fill(block + count, block + kBlockSize, uint8_t{0});
        }
        uint32_t left = LoadLittle(block);
        uint32_t right = LoadLittle(block + 4);
        EncryptBlock(left, right);
        StoreLittle(left, block);
        StoreLittle(right, block + 4);
    }
    return rounded;
}

void CBlowfish::DecryptBuffer(const uint8_t* input, uint8_t* output, size_t length) const
{
    const size_t rounded = RoundedLength(length);
    // Reads the rounded length, so the input must hold whole blocks even if `length` is that of
    // the text alone. The padding is decrypted along with it and stays in the output.
    if (input != output)
        std::memmove(output, input, rounded);
    for (size_t offset = 0; offset < rounded; offset += kBlockSize) {
        uint8_t* block = output + offset;
        uint32_t left = LoadLittle(block);
        uint32_t right = LoadLittle(block + 4);
        DecryptBlock(left, right);
        StoreLittle(left, block);
        StoreLittle(right, block + 4);
    }
}
