// Compresses data for a pak archive.
#pragma once

#include "base/bytes.h"

struct PakKeys;

/// With keys that are all zero this is plain LZSS.
Bytes EncodeLzss(ByteSpan data, const PakKeys& keys);
