// Records of fixed layout. A record lists its fields once, in order, and gets Read and Write from that list:
//
//     struct MatchPair : WireRecord<MatchPair, 9> {
//         uint8_t number = 0;
//         uint32_t first = 0, second = 0;
//
//         static constexpr void Layout(auto& r, auto& io) { io(r.number, r.first, r.second); }
//     };
//
// Fields are little-endian and unaligned. The compiler checks that they add up to the stated size. A record with a text
// (a 16-bit byte count and the bytes) has no fixed size: it is read and written with `ReadFields` and `WriteFields`.
#pragma once

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "gamedata/basics/fixed_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

/// Bytes that the client does not interpret but keeps.
template <size_t Count>
using UnknownBytes = std::array<uint8_t, Count>;

namespace wire {

/// Walks fields, arrays and nested records down to numbers and runs of bytes, which it hands to a pass.
template <class Pass>
struct FieldWalker {
    Pass pass;

    constexpr void operator()(auto&... fields) { (Visit(fields), ...); }

    template <class Field>
    constexpr void Visit(Field& field)
    {
        if constexpr (std::is_scalar_v<Field>) {
            pass.Number(field);
        } else if constexpr (requires { Field::Layout(field, *this); }) {
            Field::Layout(field, *this);
        } else if constexpr (std::is_same_v<std::remove_const_t<Field>, std::string>) {
            pass.Text(field);
        } else if constexpr (requires { field.View(); }) {
            Visit(field.bytes);
        } else if constexpr (sizeof(field[0]) == 1 && std::is_integral_v<typename Field::value_type>) {
            pass.Run(field);
        } else {
            for (auto& element : field)
                Visit(element);
        }
    }
};

struct ReadPass {
    ByteReader& in;

    template <class T>
    void Number(T& field)
    {
        field = in.Read<T>();
    }
    void Run(auto& bytes) { in.ReadInto({reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()}); }
    void Text(std::string& text) { text = in.ReadString(); }
};

struct WritePass {
    ByteWriter& out;

    void Number(auto field) { out.Write(field); }
    void Run(const auto& bytes) { out.WriteBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}); }
    void Text(const std::string& text) { out.WriteString(text); }
};

struct MeasurePass {
    size_t size = 0;

    constexpr void Number(auto field) { size += sizeof field; }
    constexpr void Run(const auto& bytes) { size += bytes.size(); }
};

template <class Field>
constexpr size_t SizeOf()
{
    Field field{};
    FieldWalker<MeasurePass> walker{};
    walker(field);
    return walker.pass.size;
}

} // namespace wire

/// Reads loose fields or arrays of them, such as the eight item ids of a packet.
void ReadFields(ByteReader& in, auto&... fields)
{
    wire::FieldWalker<wire::ReadPass>{{in}}(fields...);
}

void WriteFields(ByteWriter& out, const auto&... fields)
{
    wire::FieldWalker<wire::WritePass>{{out}}(fields...);
}

/// Reads records, or plain numbers. A count that the input cannot hold fails the reader and gives none.
template <class Record, template <class...> class Container = std::vector>
Container<Record> ReadRecords(ByteReader& in, size_t count)
{
    Container<Record> records;
    if (!in.Expect(count, wire::SizeOf<Record>()))
        return records;
    // The input holds them all, so the count is no larger than the bytes that came.
    if constexpr (wire::SizeOf<Record>() > 0 && requires { records.reserve(count); })
        records.reserve(count);
    for (size_t i = 0; i < count; ++i)
        ReadFields(in, records.emplace_back());
    return records;
}

template <class Record, size_t Size>
struct WireRecord {
    static constexpr size_t kWireSize = Size;

    /// Too few bytes fail the reader, which the caller asks before it uses the record.
    static Record Read(ByteReader& in)
    {
        static_assert(wire::SizeOf<Record>() == Size, "the fields do not add up to the record's size");
        Record record;
        ReadFields(in, record);
        return record;
    }

    void Write(ByteWriter& out) const { WriteFields(out, static_cast<const Record&>(*this)); }
};
