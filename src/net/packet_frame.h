// The frame around every packet and the tables of its cipher. docs/network.md has the wire format.
#pragma once

#include "base/byte_reader.h"

#include <array>
#include <optional>

/// The part of a packet that is never enciphered. The body follows: check byte, packet id, payload.
struct FrameHeader {
    static constexpr size_t kSize = 4;

    uint8_t selector = 0; ///< The column of the cipher tables.
    uint16_t bodyLength = 0;
    uint8_t sequence = 0;

    static FrameHeader Read(ByteReader& in);
    std::array<uint8_t, kSize> ToBytes() const;
};

/// The check byte and the packet id.
constexpr size_t kBodyHeadSize = 2;

/// One row of each table: what a connection enciphers with.
struct CipherKey {
    using Row = std::array<uint8_t, 256>;

    Row seeds;
    Row checks;
};

class PacketCipherTables {
public:
    static constexpr uint32_t kRows = 16;

    /// The tables that the sample server speaks.
    static PacketCipherTables BuiltIn();
    /// `PacketSeedTable`, then `PacketCheckTable`, row by row. Nothing if the size is wrong.
    static std::optional<PacketCipherTables> Parse(ByteSpan bytes);
    /// From the file that the settings name, or the built-in ones. Throws `VAppException` for a bad file.
    static PacketCipherTables Configured();

    /// Null for an index beyond the tables.
    const CipherKey* Key(uint32_t index) const { return index < kRows ? &m_keys[index] : nullptr; }

private:
    std::array<CipherKey, kRows> m_keys;
};
