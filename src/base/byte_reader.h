// The one way to read files and packets: little-endian and bounds-checked.
#pragma once

#include "base/bytes.h"

#include <bit>
#include <cstring>
#include <string>
#include <type_traits>

static_assert(std::endian::native == std::endian::little);

/// A read past the end gives zero or nothing and sets `Failed`, which stays set: read a whole record, then check once.
/// The reader borrows its bytes.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(ByteSpan bytes) : m_bytes(bytes) {}

    /// A number or an enumeration, as wide as its type.
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> T Read()
    {
        T value{};
        const ByteSpan bytes = ReadBytes(sizeof(T));
        if (bytes.empty())
            return value;
        if constexpr (std::is_same_v<T, bool>)
            value = bytes[0] != 0;
        else
            std::memcpy(&value, bytes.data(), sizeof(T));
        return value;
    }

    uint8_t ReadU8() { return Read<uint8_t>(); }
    uint16_t ReadU16() { return Read<uint16_t>(); }
    uint32_t ReadU32() { return Read<uint32_t>(); }
    uint64_t ReadU64() { return Read<uint64_t>(); }
    int8_t ReadI8() { return Read<int8_t>(); }
    int16_t ReadI16() { return Read<int16_t>(); }
    int32_t ReadI32() { return Read<int32_t>(); }
    int64_t ReadI64() { return Read<int64_t>(); }
    float ReadFloat() { return Read<float>(); }
    bool ReadBool() { return Read<bool>(); }

    /// A view of the next bytes; empty if there are too few.
    ByteSpan ReadBytes(size_t count)
    {
        if (!Expect(count))
            return {};
        m_position += count;
        return m_bytes.subspan(m_position - count, count);
    }

    /// Fills `destination`, with zeros if there are too few bytes.
    void ReadInto(std::span<uint8_t> destination);

    /// A field of `size` bytes whose text ends at the first zero, or with the field.
    std::string ReadFixedString(size_t size);
    /// A text that ends with a zero byte.
    std::string ReadZeroTerminated();
    /// A 16-bit byte count, then the bytes.
    std::string ReadString();

    /// Fails unless `count` items of `itemSize` bytes remain. Ask before allocating for a count that was read.
    bool Expect(size_t count, size_t itemSize = 1)
    {
        if (itemSize != 0 && count > Remaining() / itemSize)
            Fail();
        return !m_failed;
    }

    void Skip(size_t count) { ReadBytes(count); }
    void Seek(size_t position);

    /// Marks the input as bad, for a value that was all there but makes no sense.
    void Fail() { m_failed = true; }
    bool Failed() const { return m_failed; }

    size_t Position() const { return m_position; }
    size_t Size() const { return m_bytes.size(); }
    size_t Remaining() const { return m_failed ? 0 : m_bytes.size() - m_position; }
    bool AtEnd() const { return Remaining() == 0; }

private:
    ByteSpan m_bytes;
    size_t m_position = 0;
    bool m_failed = false;
};
