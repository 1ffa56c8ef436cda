/*
 * Reads and writes the four-byte packet header and supplies the cipher tables, either generated or
 * loaded from a file. Both sources pass through `Parse`, so one size check guards them both.
 */
#include "net/packet_frame.h"

#include "base/format.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace {

constexpr size_t kTablesSize = PacketCipherTables::kRows * sizeof(CipherKey);

} // namespace

FrameHeader FrameHeader::Read(ByteReader& in)
{
    // Braces evaluate from left to right, so the reads follow the wire order.
    return {in.ReadU8(), in.ReadU16(), in.ReadU8()};
}

std::array<uint8_t, FrameHeader::kSize> FrameHeader::ToBytes() const
{
    return {selector, static_cast<uint8_t>(bodyLength), static_cast<uint8_t>(bodyLength >> 8), sequence};
}

PacketCipherTables PacketCipherTables::BuiltIn()
{
    // The top bytes of a linear congruential generator, so that any server can make the same tables.
    constexpr uint32_t kMultiplier = 1664525;
    constexpr uint32_t kIncrement = 1013904223;

    Bytes bytes(kTablesSize);
    uint32_t state = 1;
    for (uint8_t& byte : bytes) {
        // The product wraps at 32 bits. From state 1 the first step gives 1015568748, whose top
        // byte is 60.
        state = state * kMultiplier + kIncrement;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return *Parse(bytes);
}

std::optional<PacketCipherTables> PacketCipherTables::Parse(ByteSpan bytes)
{
    if (bytes.size() != kTablesSize)
        return std::nullopt;
    PacketCipherTables tables;
    ByteReader in(bytes);
    // All seed rows come before all check rows: row 1 has its seeds at byte 256 and its checks at
    // 4352.
    for (CipherKey& key : tables.m_keys)
        in.ReadInto(key.seeds);
    for (CipherKey& key : tables.m_keys)
        in.ReadInto(key.checks);
    return tables;
}

PacketCipherTables PacketCipherTables::Configured()
{
    const std::string path = Settings::Get("packet_tables", "");
    if (path.empty())
        return BuiltIn();
    // An unreadable file becomes empty bytes and so fails the same size check.
    const std::optional<PacketCipherTables> tables = Parse(ReadWholeFile(path).value_or(Bytes()));
    if (!tables)
        throw VAppException(
            FormatText("%s: the packet cipher's tables are missing or not %d bytes", path, kTablesSize));
    return *tables;
}
