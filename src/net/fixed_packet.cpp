#include "net/fixed_packet.h"

#include "platform/log.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

constexpr size_t kHeaderSize = 4;

uint8_t SumOf(const uint8_t* begin, const uint8_t* end)
{
    return static_cast<uint8_t>(std::accumulate(begin, end, 0u));
}

} // namespace

void CFixedBuffer::Clear()
{
    m_data.fill(0);
    m_position = 0;
    m_failed = false;
}

CFixedPacket::CFixedPacket(uint16_t id) : m_id(id)
{
    WriteU16(0);
    WriteU16(id);
}

void CFixedPacket::WriteU16(uint16_t value)
{
    const uint8_t bytes[] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Append(bytes);
}

void CFixedPacket::WriteU32(uint32_t value)
{
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    Append(bytes);
}

void CFixedPacket::WriteBytes(ByteSpan bytes)
{
    Append(bytes.first(std::min<size_t>(bytes.size(), 0xFFFF)));
}

void CFixedPacket::WriteString(std::string_view text)
{
    const auto count = static_cast<uint16_t>(text.size());
    if (count == 0)
        return;
    WriteU16(count);
    Append(AsBytes(text).first(count));
}

void CFixedPacket::WriteAt(size_t payloadOffset, ByteSpan bytes)
{
    const size_t offset = kHeaderSize + payloadOffset;
    if (offset > kCapacity || bytes.size() > kCapacity - offset) {
        m_failed = true;
        return;
    }
    std::memcpy(m_data.data() + offset, bytes.data(), bytes.size());
}

uint16_t CFixedPacket::Finish()
{
    const auto length = static_cast<uint16_t>(m_position < 2 ? 0 : m_position - 2);
    m_data[0] = static_cast<uint8_t>(length);
    m_data[1] = static_cast<uint8_t>(length >> 8);
    return length;
}

void CFixedPacket::AppendChecksum()
{
    const uint8_t* payload = m_data.data() + std::min(m_position, kHeaderSize);
    WriteU8(SumOf(payload, m_data.data() + m_position));
}

void CFixedPacket::Append(ByteSpan bytes)
{
    if (m_failed || !Grow(bytes.size())) {
        m_failed = true;
        return;
    }
    std::memcpy(m_data.data() + m_position, bytes.data(), bytes.size());
    m_position += bytes.size();
}

bool CFixedPacketReader::Load(ByteSpan bytes)
{
    Clear();
    m_limit = 0;
    if (bytes.size() > kCapacity) {
        Log("A fixed packet of %d bytes is longer than its %d-byte buffer.", bytes.size(), kCapacity);
        m_failed = true;
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), m_data.begin());
    m_limit = bytes.size();
    return true;
}

const uint8_t* CFixedPacketReader::Take(size_t count)
{
    if (count > m_limit - m_position) {
        m_position = m_limit;
        m_failed = true;
        return nullptr;
    }
    m_position += count;
    return m_data.data() + m_position - count;
}

uint8_t CFixedPacketReader::ReadU8()
{
    const uint8_t* bytes = Take(1);
    return bytes ? bytes[0] : 0;
}

uint16_t CFixedPacketReader::ReadU16()
{
    const uint8_t* bytes = Take(2);
    return bytes ? static_cast<uint16_t>(bytes[0] | bytes[1] << 8) : 0;
}

uint32_t CFixedPacketReader::ReadU32()
{
    const uint8_t* bytes = Take(4);
    if (!bytes)
        return 0;
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

std::string CFixedPacketReader::ReadString()
{
    const uint16_t count = ReadU16();
    const uint8_t* bytes = count ? Take(count) : nullptr;
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), count) : std::string();
}

bool CFixedPacketReader::ReadBytes(std::span<uint8_t> destination)
{
    const uint8_t* bytes = Take(destination.size());
    if (!bytes) {
        std::fill(destination.begin(), destination.end(), uint8_t{0});
        return false;
    }
    std::copy_n(bytes, destination.size(), destination.begin());
    return true;
}

bool CFixedPacketReader::VerifyChecksum()
{
    const size_t at = m_position;
    const uint8_t* checksum = Take(1);
    if (!checksum || at < kHeaderSize)
        return false;
    return *checksum == SumOf(m_data.data() + kHeaderSize, m_data.data() + at);
}
