// The small encodings that the chunks of a model file share.
#pragma once

#include "base/math/matrix43.h"

#include <cstddef>

class ByteReader;
class ByteWriter;

/// A packed index is one byte for 0..253, the byte 254 and a 16-bit word up to 65535, or the byte 255 for -1 (none).
/// The end of the data reads as -1.
int VReadPackedIndex(ByteReader& in);
/// Returns the size, and writes nothing when `out` is null.
size_t VWritePackedIndex(int value, ByteWriter* out);

Vec3 ReadVec3(ByteReader& in);
void WriteVec3(ByteWriter& out, const Vec3& value);

/// Three axis rows, then the translation.
Matrix43 ReadMatrix(ByteReader& in);
void WriteMatrix(ByteWriter& out, const Matrix43& value);
