// BMP files laid out as the usual tools write them, for the tests of what the decoder takes.
#pragma once

#include "base/bytes.h"
#include "engine/core/images/dib.h"

struct BmpLayout {
    uint32_t headerSize = 40; ///< 12 for OS/2, 40, 108 or 124.
    bool topFirst = false;
    /// At 8 bits: the first row stored as one literal string and the others as runs of one pixel, each row padded to
    /// an even count of pixels.
    bool rle8 = false;
};

/// An 8-bit picture with its whole palette, or a 24- or 32-bit one; 32 bits with a header of 56 bytes or more are
/// described by BGRA colour masks.
Bytes EncodeBmpAs(const VDib& image, const BmpLayout& layout = {});
