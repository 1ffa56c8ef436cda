// Packets written field by field in tests: a plain int is one byte, texts are the packet reader's strings, records
// write themselves, and any other field is written as the protocol writes its kind.
#pragma once

#include "net/packet_writer.h"

#include <string_view>
#include <type_traits>

using U16 = uint16_t;
using U32 = uint32_t;

template <class Field>
void AppendField(ByteWriter& out, const Field& field)
{
    if constexpr (std::is_same_v<Field, int>)
        out.WriteU8(static_cast<uint8_t>(field));
    else if constexpr (std::is_same_v<Field, Bytes>)
        out.WriteBytes(field);
    else if constexpr (std::is_convertible_v<Field, std::string_view>)
        out.WriteString(field);
    else if constexpr (requires { field.Write(); })
        out.WriteBytes(field.Write());
    else
        WriteFields(out, field);
}

Bytes Fields(const auto&... fields)
{
    ByteWriter out;
    (AppendField(out, fields), ...);
    return out.Take();
}
