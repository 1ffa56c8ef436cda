/*
 * Reads and writes the BMP and TGA headers field by field, so the layout in the file does not
 * depend on how the structs lie in memory. The order of the calls is the file format itself, and a
 * field that the structs do not keep must still be skipped or written as zeros. A BMP header
 * handles its own 14 bytes and leaves the rest to the bitmap's header.
 */
#include "engine/core/images/raw_headers.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

#include <span>

namespace {

// Gives 0x4D42, which is the letters B and M when stored low byte first.
constexpr uint16_t kBmpSignature = 'B' | 'M' << 8;
constexpr uint16_t kBmpPlanes = 1;
constexpr size_t kBmpImageSizeAndResolution = 12;
constexpr size_t kTgaColourMapAndOrigin = 9;
/// Red, green and blue; the alpha mask needs a longer header.
constexpr size_t kMasksAfterHeader = 3;

} // namespace

BitmapInfo BitmapInfo::Read(ByteReader& in)
{
    BitmapInfo info;
    info.headerSize = in.ReadU32();
    if (info.IsOs2()) {
        info.width = in.ReadU16();
        info.height = in.ReadU16();
        in.Skip(sizeof kBmpPlanes);
        info.bitsPerPixel = in.ReadU16();
        return info;
    }
    if (!info.IsKnownKind())
        return info;
    info.width = in.ReadI32();
    info.height = in.ReadI32();
    in.Skip(sizeof kBmpPlanes);
    info.bitsPerPixel = in.ReadU16();
    info.compression = in.ReadU32();
    in.Skip(kBmpImageSizeAndResolution);
    info.coloursUsed = in.ReadU32();
    in.ReadU32(); // Important colours.
    // The masks belong to the header only from 52 bytes on, and alpha only from 56. A header of
    // 108 bytes has 108 - 40 - 16 = 52 bytes left to skip after them; one of 40 has none.
    const size_t maskCount = info.headerSize >= kWithAlphaMaskBytes ? 4 : info.headerSize >= kWithMasksBytes ? 3 : 0;
    for (uint32_t& mask : std::span(info.masks).first(maskCount))
        mask = in.ReadU32();
    in.Skip(info.headerSize - kBytes - maskCount * sizeof(uint32_t)); // Colour spaces and profiles.
    return info;
}

void BitmapInfo::Write(ByteWriter& out) const
{
    out.WriteU32(kBytes);
    out.WriteI32(width);
    out.WriteI32(height);
    out.WriteU16(kBmpPlanes);
    out.WriteU16(bitsPerPixel);
    out.WriteU32(compression);
    out.WriteZeros(kBmpImageSizeAndResolution);
    out.WriteU32(coloursUsed);
    out.WriteU32(0); // Important colours.
}

BmpHeader BmpHeader::Read(ByteReader& in)
{
    BmpHeader header;
    in.Skip(sizeof kBmpSignature);
    header.fileSize = in.ReadU32();
    in.ReadU32(); // Reserved.
    header.pixelOffset = in.ReadU32();
    header.info = BitmapInfo::Read(in);
    // A 40-byte header has its masks behind it, outside its stated size. Longer ones have had
    // theirs read already, so testing for the exact size keeps them from being read twice. Alpha
    // stays 0 here.
    if (header.info.headerSize == BitmapInfo::kBytes && header.info.compression == BitmapInfo::kBitFields)
        for (uint32_t& mask : std::span(header.info.masks).first(kMasksAfterHeader))
            mask = in.ReadU32();
    return header;
}

void BmpHeader::Write(ByteWriter& out) const
{
    out.WriteU16(kBmpSignature);
    out.WriteU32(fileSize);
    out.WriteU32(0); // Reserved.
    out.WriteU32(pixelOffset);
    info.Write(out);
}

// The fields add up to `kBytes`: 3 + 9 + 2 + 2 + 1 + 1 = 18.
TgaHeader TgaHeader::Read(ByteReader& in)
{
    TgaHeader header;
    header.idLength = in.ReadU8();
    in.ReadU8(); // Colour map type.
    header.imageType = in.ReadU8();
    in.Skip(kTgaColourMapAndOrigin);
    header.width = in.ReadI16();
    header.height = in.ReadI16();
    header.bitsPerPixel = in.ReadU8();
    header.descriptor = in.ReadU8();
    return header;
}

void TgaHeader::Write(ByteWriter& out) const
{
    out.WriteU8(idLength);
    out.WriteU8(0); // Colour map type.
    out.WriteU8(imageType);
    out.WriteZeros(kTgaColourMapAndOrigin);
    out.WriteI16(width);
    out.WriteI16(height);
    out.WriteU8(bitsPerPixel);
    out.WriteU8(descriptor);
}
