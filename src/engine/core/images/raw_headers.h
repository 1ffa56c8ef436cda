// The headers of the two uncompressed image formats. Both store the bottom row first.
#pragma once

#include <cstdint>

class ByteReader;
class ByteWriter;

/// The 40 bytes that describe a bitmap in a BMP file, and a video stream in an AVI file.
struct BitmapInfo {
    static constexpr uint32_t kBytes = 40;

    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitsPerPixel = 0;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0; ///< 0 for a full palette.

    static BitmapInfo Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

/// The palette, if there is one, follows at once.
struct BmpHeader {
    static constexpr uint32_t kBytes = 14 + BitmapInfo::kBytes;

    uint32_t fileSize = 0;
    uint32_t pixelOffset = kBytes;
    BitmapInfo info;

    static BmpHeader Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

/// The id field follows, and then the pixels.
struct TgaHeader {
    static constexpr uint32_t kBytes = 18;
    static constexpr uint8_t kTrueColour = 2;

    uint8_t idLength = 0;
    uint8_t imageType = kTrueColour;
    int16_t width = 0;
    int16_t height = 0;
    uint8_t bitsPerPixel = 0;
    uint8_t descriptor = 0; ///< Holds the number of alpha bits; the engine ignores it.

    static TgaHeader Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};
