/*
 * Reads and writes packed indices, vectors and matrices field by field, each writer in the order
 * that its reader expects. Matrices are built from vectors, and vectors from floats.
 */
#include "engine/model/frame/model_encoding.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

#include <cassert>

namespace {

constexpr uint8_t kWordFollows = 254;
constexpr uint8_t kNone = 255;

} // namespace

int VReadPackedIndex(ByteReader& in)
{
    const uint8_t first = in.ReadU8();
    const int value = first == kWordFollows ? in.ReadU16() : first;
    // The word 255 after a 254 is a true 255; only a first byte of 255 means none.
    return first == kNone || in.Failed() ? -1 : value;
}

size_t VWritePackedIndex(int value, ByteWriter* out)
{
    assert(value >= -1 && value <= UINT16_MAX);
    // Takes -1 too, as the byte 255. From 254 up the long form is needed: 254 itself takes three
    // bytes.
    if (value < kWordFollows) {
        if (out)
            out->WriteU8(value < 0 ? kNone : static_cast<uint8_t>(value));
        return sizeof(uint8_t);
    }
    if (out) {
        out->WriteU8(kWordFollows);
        out->WriteU16(static_cast<uint16_t>(value));
    }
    return sizeof(uint8_t) + sizeof(uint16_t);
}

Vec3 ReadVec3(ByteReader& in)
{
    // Braces evaluate from left to right, so x is read first.
    return {in.ReadFloat(), in.ReadFloat(), in.ReadFloat()};
}

void WriteVec3(ByteWriter& out, const Vec3& value)
{
    for (const float component : {value.x, value.y, value.z})
        out.WriteFloat(component);
}

Matrix43 ReadMatrix(ByteReader& in)
{
    return {ReadVec3(in), ReadVec3(in), ReadVec3(in), ReadVec3(in)};
}

void WriteMatrix(ByteWriter& out, const Matrix43& value)
{
    for (const Vec3& row : {value.xAxis, value.yAxis, value.zAxis, value.translation})
        WriteVec3(out, row);
}
