/*
 * Builds seeking, single-byte reads and reading to the end on the Read, Tell and MoveTo of the
 * derived streams.
 */
#include "engine/core/files/stream.h"

#include <algorithm>

int VStream::ReadByte()
{
    uint8_t byte;
    return Read(&byte, 1) == 1 ? byte : kEnd;
}

void VStream::Seek(int offset, SeekOrigin origin)
{
    const int64_t base = origin == SeekOrigin::Start ? 0 : origin == SeekOrigin::Current ? Tell() : m_size;
    // Added in 64 bits, so the sum cannot overflow before the clamp: offset -20 from position 10
    // gives 0.
    MoveTo(static_cast<int>(std::clamp<int64_t>(base + offset, 0, m_size)));
}

Bytes VStream::ReadAll()
{
    const int rest = m_size - Tell();
    Bytes bytes(rest);
    // Read may give less than Size() promised.
    bytes.resize(Read(bytes.data(), rest));
    return bytes;
}

int VStream::Available(int count) const
{
    return std::clamp(count, 0, m_size - Tell());
}

VMemoryStream::VMemoryStream(Bytes bytes) : VStream(static_cast<int>(bytes.size())), m_bytes(std::move(bytes)) {}

int VMemoryStream::Read(void* buffer, int count)
{
    count = Available(count);
    std::copy_n(m_bytes.begin() + m_position, count, static_cast<uint8_t*>(buffer));
    m_position += count;
    return count;
}
