// Writes TGA files, the one format with alpha that an image pack can hold.
#pragma once

#include "base/bytes.h"

class VDib;

/// Uncompressed and bottom-up, at the depth of the bitmap, which is 24 or 32 bits.
Bytes EncodeTga(const VDib& image);
