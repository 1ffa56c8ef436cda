// Writes TGA files, the one format with alpha that an image pack can hold.
#pragma once

#include <cstdint>
#include <vector>

class VDib;

/// Uncompressed and bottom-up, at the depth of the bitmap, which is 24 or 32 bits.
std::vector<uint8_t> EncodeTga(const VDib& image);
