// Writes DDS files of uncompressed 32-bit pixels, for the pictures that the game reads as ".dds" and that need alpha.
#pragma once

#include "base/bytes.h"

class VDib;

/// One level, BGRA with its alpha, row 0 on top.
Bytes EncodeDds(const VDib& image);
