// The RC4 stream cipher over a 4-byte key. Every `Crypt` starts the key stream afresh, so two buffers under one key are
// XORed with the same stream: it serves no secrecy here, only the same bytes in both directions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class CRc4 {
public:
    virtual ~CRc4() = default;

    /// The 4 bytes of the value, low byte first, become the key of every later `Crypt`.
    void SetKey(uint32_t key);
    /// The standard key scheduling; i and j start again at 0. An empty key gives the identity state.
    void KeySchedule(std::span<const uint8_t> key);
    /// Schedules the stored key, XORs the buffer in place with the key stream and sets i and j back to 0. Returns 0.
    int Crypt(uint8_t* buffer, size_t length);

private:
    std::array<uint8_t, 256> m_state{};
    uint8_t m_i = 0;
    uint8_t m_j = 0;
    std::array<uint8_t, 4> m_key{};
};
