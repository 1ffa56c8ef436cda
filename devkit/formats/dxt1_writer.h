// Compresses pictures into DXT1 blocks: per 4x4 block two RGB565 end colours and a two-bit choice per pixel among
// them and the two colours between.
#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <span>

/// `pixels` are ARGB words, row 0 on top; width and height are multiples of 4. The blocks follow in rows.
Bytes EncodeDxt1(std::span<const uint32_t> pixels, uint32_t width, uint32_t height);
