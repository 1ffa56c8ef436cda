// The one way to write files and packets: little-endian, into a buffer that grows.
#pragma once

#include "base/bytes.h"

#include <type_traits>
#include <utility>

class ByteWriter {
public:
    /// A number or an enumeration, as wide as its type.
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void Write(T value) { WriteBytes({reinterpret_cast<const uint8_t*>(&value), sizeof(T)}); }

    void WriteU8(uint8_t value) { m_bytes.push_back(value); }
    void WriteU16(uint16_t value) { Write(value); }
    void WriteU32(uint32_t value) { Write(value); }
    void WriteU64(uint64_t value) { Write(value); }
    void WriteI8(int8_t value) { Write(value); }
    void WriteI16(int16_t value) { Write(value); }
    void WriteI32(int32_t value) { Write(value); }
    void WriteI64(int64_t value) { Write(value); }
    void WriteFloat(float value) { Write(value); }
    void WriteBool(bool value) { WriteU8(value); }

    void WriteBytes(ByteSpan bytes);
    void WriteZeros(size_t count);

    /// A field of `size` bytes: the text, cut to the field, then zeros.
    void WriteFixedString(std::string_view text, size_t size);
    /// The text and a zero byte.
    void WriteZeroTerminated(std::string_view text);
    /// A 16-bit byte count, then the bytes.
    void WriteString(std::string_view text);

    /// Both overwrite bytes written earlier, for a size or an offset that is only known afterwards.
    void WriteAt(size_t position, ByteSpan bytes);
    void PatchU32(size_t position, uint32_t value);

    void Reserve(size_t size) { m_bytes.reserve(size); }
    void Clear() { m_bytes.clear(); }

    size_t Size() const { return m_bytes.size(); }
    const Bytes& Data() const { return m_bytes; }
    Bytes Take() { return std::exchange(m_bytes, {}); }

private:
    Bytes m_bytes;
};
