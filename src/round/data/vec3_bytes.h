// A point as three little-endian floats, x, y and z, as the round's records and files hold it.
#pragma once

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/math/vec3.h"

inline void WriteVec3(ByteWriter& out, const Vec3& v)
{
    out.WriteFloat(v.x);
    out.WriteFloat(v.y);
    out.WriteFloat(v.z);
}

inline Vec3 ReadVec3(ByteReader& in)
{
    const float x = in.ReadFloat(), y = in.ReadFloat(), z = in.ReadFloat();
    return {x, y, z};
}
