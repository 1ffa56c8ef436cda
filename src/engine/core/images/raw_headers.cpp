#include "engine/core/images/raw_headers.h"

#include "base/bytes.h"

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
    info.width = in.I32();
    info.height = in.I32();
    in.Skip(sizeof kBmpPlanes);
    info.bitsPerPixel = in.U16();
    info.compression = in.U32();
    in.Skip(kBmpImageSizeAndResolution);
    info.coloursUsed = in.U32();
    in.U32(); // Important colours.
    return info;
}

void BitmapInfo::Write(ByteWriter& out) const
{
    out.U32(kBytes);
    out.I32(width);
    out.I32(height);
    out.U16(kBmpPlanes);
    out.U16(bitsPerPixel);
    out.U32(compression);
    out.Zeros(kBmpImageSizeAndResolution);
    out.U32(coloursUsed);
    out.U32(0); // Important colours.
}

BmpHeader BmpHeader::Read(ByteReader& in)
{
    BmpHeader header;
    in.Skip(sizeof kBmpSignature);
    header.fileSize = in.U32();
    in.U32(); // Reserved.
    header.pixelOffset = in.U32();
    header.info = BitmapInfo::Read(in);
    return header;
}

void BmpHeader::Write(ByteWriter& out) const
{
    out.U16(kBmpSignature);
    out.U32(fileSize);
    out.U32(0); // Reserved.
    out.U32(pixelOffset);
    info.Write(out);
}

TgaHeader TgaHeader::Read(ByteReader& in)
{
    TgaHeader header;
    header.idLength = in.U8();
    in.U8(); // Colour map type.
    header.imageType = in.U8();
    in.Skip(kTgaColourMapAndOrigin);
    header.width = in.I16();
    header.height = in.I16();
    header.bitsPerPixel = in.U8();
    header.descriptor = in.U8();
    return header;
}

void TgaHeader::Write(ByteWriter& out) const
{
    out.U8(idLength);
    out.U8(0); // Colour map type.
    out.U8(imageType);
    out.Zeros(kTgaColourMapAndOrigin);
    out.I16(width);
    out.I16(height);
    out.U8(bitsPerPixel);
    out.U8(descriptor);
}
