// The headers of the two uncompressed image formats.
#pragma once

#include <array>
#include <cstdint>

class ByteReader;
class ByteWriter;

/// What describes a bitmap in a BMP file, and a video stream in an AVI file. It is written in its 40-byte kind; it is
/// read in that kind, in the longer ones that add colour masks and colour spaces, and in the 12-byte kind of OS/2.
struct BitmapInfo {
    static constexpr uint32_t kBytes = 40;
    static constexpr uint32_t kOs2Bytes = 12;
    static constexpr uint32_t kWithMasksBytes = 52;
    static constexpr uint32_t kWithAlphaMaskBytes = 56;

    /// Values of `compression`.
    static constexpr uint32_t kUncompressed = 0;
    static constexpr uint32_t kRle8 = 1;
    static constexpr uint32_t kRle4 = 2;
    static constexpr uint32_t kBitFields = 3;
    static constexpr uint32_t kJpeg = 4;
    static constexpr uint32_t kPng = 5;

    uint32_t headerSize = kBytes;
    int32_t width = 0;
    int32_t height = 0; ///< Below zero for rows stored top first.
    uint16_t bitsPerPixel = 0;
    uint32_t compression = kUncompressed;
    uint32_t coloursUsed = 0;        ///< 0 for a full palette.
    std::array<uint32_t, 4> masks{}; ///< Red, green, blue and alpha, for `kBitFields`.

    bool IsOs2() const { return headerSize == kOs2Bytes; }
    bool IsKnownKind() const { return IsOs2() || headerSize >= kBytes; }

    /// Reads a header of any size, or only its size if the kind is unknown.
    static BitmapInfo Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

/// The file header and the bitmap's header. The palette, if there is one, follows; the pixels lie at `pixelOffset`.
struct BmpHeader {
    static constexpr uint32_t kFileHeaderBytes = 14;
    static constexpr uint32_t kBytes = kFileHeaderBytes + BitmapInfo::kBytes;

    uint32_t fileSize = 0;
    uint32_t pixelOffset = kBytes;
    BitmapInfo info;

    /// With the colour masks that follow a 40-byte header.
    static BmpHeader Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

/// The id field follows, and then the pixels, bottom row first.
struct TgaHeader {
    static constexpr uint32_t kBytes = 18;
    static constexpr uint8_t kTrueColour = 2;

    uint8_t idLength = 0;
    uint8_t imageType = kTrueColour;
    int16_t width = 0;
    int16_t height = 0;
    uint8_t bitsPerPixel = 0;
    uint8_t descriptor = 0; ///< Holds the number of alpha bits and the origin; the engine ignores it.

    static TgaHeader Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};
