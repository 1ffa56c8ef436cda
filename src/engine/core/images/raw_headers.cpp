#include "engine/core/images/raw_headers.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace {

constexpr uint16_t kBmpSignature = 'B' | 'M' << 8;
constexpr uint16_t kBmpPlanes = 1;
constexpr size_t kBmpImageSizeAndResolution = 12;
constexpr size_t kTgaColourMapAndOrigin = 9;

} // namespace

BitmapInfo BitmapInfo::Read(ByteReader& in)
{
    BitmapInfo info;
    in.Skip(sizeof kBytes);
    info.width = in.ReadI32();
    info.height = in.ReadI32();
    in.Skip(sizeof kBmpPlanes);
    info.bitsPerPixel = in.ReadU16();
    info.compression = in.ReadU32();
    in.Skip(kBmpImageSizeAndResolution);
    info.coloursUsed = in.ReadU32();
    in.ReadU32(); // Important colours.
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
