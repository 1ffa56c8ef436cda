#include "base/byte_reader.h"

#include <algorithm>

void ByteReader::ReadInto(std::span<uint8_t> destination)
{
    const ByteSpan bytes = ReadBytes(destination.size());
    // ReadBytes gives all the bytes or none, so the fill writes either nothing or the whole
    // destination.
    std::fill(std::copy(bytes.begin(), bytes.end(), destination.begin()), destination.end(), 0);
}

std::string ByteReader::ReadFixedString(size_t size)
{
    const std::string_view field = AsText(ReadBytes(size));
    return std::string(field.substr(0, field.find('\0')));
}

std::string ByteReader::ReadZeroTerminated()
{
    // The position never passes the end, which substr requires; at the end itself the search finds
    // nothing and the read fails.
    const size_t length = AsText(m_bytes).substr(m_position).find('\0');
    if (length == std::string_view::npos) {
        Fail();
        return {};
    }
    // One more than the text, so that the zero is consumed too: "ab" moves the position by 3.
    return ReadFixedString(length + 1);
}

std::string ByteReader::ReadString()
{
    return std::string(AsText(ReadBytes(ReadU16())));
}

void ByteReader::Seek(size_t position)
{
    if (position > m_bytes.size())
        Fail();
    else
        m_position = position;
}
