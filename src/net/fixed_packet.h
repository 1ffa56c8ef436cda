// A second, simpler packet format in a buffer of fixed size, for the messenger's packets:
//
//   u16 length (bytes after this field), u16 id, the payload (bytes, u16, u32 little-endian, raw bytes, texts as a
//   u16 count and the bytes), and an optional checksum byte: the 8-bit sum of the bytes from offset 4 up to it.
//
// What does not fit in the 8,192 bytes is refused, and the failure stays set.
#pragma once

#include "base/bytes.h"

#include <array>
#include <string>
#include <string_view>

class CFixedBuffer {
public:
    static constexpr size_t kCapacity = 8192;

    /// Zeros the bytes and goes back to the start; a failure is forgotten.
    void Clear();
    /// The buffer never grows: true while `extra` more bytes still fit after the position.
    bool Grow(size_t extra) const { return extra <= kCapacity - m_position; }

    /// Set by a write that did not fit or a load that was too long, and kept until `Clear` or the next load.
    bool Failed() const { return m_failed; }
    size_t Position() const { return m_position; }

protected:
    std::array<uint8_t, kCapacity> m_data{};
    size_t m_position = 0;
    bool m_failed = false;
};

class CFixedPacket : public CFixedBuffer {
public:
    /// Writes nothing, and the id is 0.
    CFixedPacket() = default;
    /// Starts with a length of 0, to be set by `Finish`, and the id.
    explicit CFixedPacket(uint16_t id);
    virtual ~CFixedPacket() = default;

    void WriteU8(uint8_t value) { Append({&value, 1}); }
    void WriteU16(uint16_t value);
    void WriteU32(uint32_t value);
    /// At most 0xFFFF bytes are taken, more than the buffer holds, so a longer run fails the packet.
    void WriteBytes(ByteSpan bytes);
    /// A count and the bytes. A text whose length is a multiple of 65,536, the empty one too, writes nothing at all.
    void WriteString(std::string_view text);
    /// Copies over payload bytes already written or not, without moving the position.
    void WriteAt(size_t payloadOffset, ByteSpan bytes);

    /// Sets the length field and returns it.
    virtual uint16_t Finish();
    /// Appends the sum of the bytes after the id.
    virtual void AppendChecksum();

    uint16_t Id() const { return m_id; }
    ByteSpan Data() const { return {m_data.data(), m_position}; }

private:
    void Append(ByteSpan bytes);

    uint16_t m_id = 0;
};

/// Reads a received packet from its first byte: the length, the id, then the fields. A read past the loaded bytes gives
/// zero or nothing, leaves the position at the end and sets `Failed`.
class CFixedPacketReader : public CFixedBuffer {
public:
    /// False, with nothing loaded and `Failed` set, for more than the capacity.
    bool Load(ByteSpan bytes);

    uint8_t ReadU8();
    uint16_t ReadU16();
    uint32_t ReadU32();
    /// Empty for a count of 0 and when the count's bytes are not all there.
    std::string ReadString();
    /// Fills the destination; with zeros, and false, when its bytes are not all there.
    bool ReadBytes(std::span<uint8_t> destination);

    /// Reads the checksum byte at the position and compares it with the sum of the bytes from offset 4 up to it.
    bool VerifyChecksum();

    size_t Limit() const { return m_limit; }

private:
    /// The next `count` bytes, or null after moving to the end.
    const uint8_t* Take(size_t count);

    size_t m_limit = 0;
};
