#include "base/byte_writer.h"

#include <algorithm>
#include <cassert>

void ByteWriter::WriteBytes(ByteSpan bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

void ByteWriter::WriteZeros(size_t count)
{
    m_bytes.resize(m_bytes.size() + count);
}

void ByteWriter::WriteFixedString(std::string_view text, size_t size)
{
    // Cutting first keeps the subtraction below from wrapping around. A text that fills the field
    // gets no closing zero.
    text = text.substr(0, size);
    WriteBytes(AsBytes(text));
    WriteZeros(size - text.size());
}

void ByteWriter::WriteZeroTerminated(std::string_view text)
{
    WriteFixedString(text, text.size() + 1);
}

void ByteWriter::WriteString(std::string_view text)
{
    // The count has 16 bits, so a longer text is cut to 65535 bytes; otherwise count and bytes
    // would disagree and a reader would lose its place.
    text = text.substr(0, UINT16_MAX);
    WriteU16(static_cast<uint16_t>(text.size()));
    WriteBytes(AsBytes(text));
}

void ByteWriter::WriteAt(size_t position, ByteSpan bytes)
{
    // The range must already have been written, since this never grows the buffer.
    assert(position + bytes.size() <= m_bytes.size());
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + position);
}

void ByteWriter::PatchU32(size_t position, uint32_t value)
{
    WriteAt(position, {reinterpret_cast<const uint8_t*>(&value), sizeof(value)});
}
