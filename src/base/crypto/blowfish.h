// Blowfish with 16 rounds, over buffers in electronic-codebook mode. Each 8-byte block is read as two little-endian
// words, so its results differ from the published vectors, which read big-endian. Nothing of the game enciphers with
// it, and electronic-codebook mode hides no patterns: it serves no secrecy here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class CBlowfish {
public:
    CBlowfish();
    ~CBlowfish();

    /// The standard key schedule, from the digits of pi. An empty key leaves those digits as they are.
    void SetKey(std::span<const uint8_t> key);

    void EncryptBlock(uint32_t& left, uint32_t& right) const;
    void DecryptBlock(uint32_t& left, uint32_t& right) const;

    /// The length rounded up to a multiple of 8. `output` needs that much room; in place (`input` is `output`) the
    /// bytes from `length` to there become zero first, otherwise the last block is completed with zeros.
    size_t EncryptBuffer(const uint8_t* input, uint8_t* output, size_t length) const;
    /// Deciphers every started block; no padding is taken off, so `output` needs the rounded length.
    void DecryptBuffer(const uint8_t* input, uint8_t* output, size_t length) const;

private:
    struct Boxes;

    uint32_t Round(uint32_t x) const;

    std::unique_ptr<Boxes> m_boxes;
};
