#include "engine/core/images/image_decoders.h"

#include "base/byte_reader.h"
#include "base/text.h"
#include "engine/core/images/decoding.h"
#include "engine/core/images/raw_headers.h"
#include "platform/log.h"

#include <cstring>

namespace {

constexpr std::string_view kShortHeader = "its header is cut short";

/// Where a file keeps uncompressed rows, the bottom one first.
struct StoredRows {
    int width;
    int height;
    int bitsPerPixel;
    size_t offset;
    bool padded;
};

std::unique_ptr<VDib> ReadRows(ByteSpan file, const StoredRows& rows, std::string_view name)
{
    if (!IsSoundImageSize(rows.width, rows.height))
        return RefuseImage(name, "its size is impossible");
    if (rows.bitsPerPixel != 8 && rows.bitsPerPixel != 24 && rows.bitsPerPixel != 32)
        return RefuseImage(name, "its depth is not 8, 24 or 32 bits");

    const size_t rowBytes = rows.width * rows.bitsPerPixel / 8;
    const size_t pitch = rows.padded ? VDib::StrideOf(rows.width, rows.bitsPerPixel) : rowBytes;
    if (rows.offset + pitch * (rows.height - 1) + rowBytes > file.size())
        return RefuseImage(name, "its pixels are cut short");

    auto image = std::make_unique<VDib>(rows.width, rows.height, rows.bitsPerPixel);
    for (int y = 0; y < rows.height; ++y)
        std::memcpy(image->Row(rows.height - 1 - y), &file[rows.offset + y * pitch], rowBytes);
    return image;
}

std::unique_ptr<VDib> ReadBmpRows(ByteSpan file, const BitmapInfo& info, size_t offset, std::string_view name)
{
    return ReadRows(file, {info.width, info.height, info.bitsPerPixel, offset, true}, name);
}

std::unique_ptr<VDib> ReadTgaRows(ByteSpan file, const TgaHeader& header, size_t offset, std::string_view name)
{
    return ReadRows(file, {header.width, header.height, header.bitsPerPixel, offset, false}, name);
}

bool ReadPalette(ByteReader& in, uint32_t coloursUsed, VDib::Palette& palette)
{
    if (coloursUsed > palette.size())
        return false;
    for (VBgra& entry : std::span(palette).first(coloursUsed == 0 ? palette.size() : coloursUsed))
        entry = {in.ReadU8(), in.ReadU8(), in.ReadU8(), in.ReadU8()};
    return !in.Failed();
}

bool BeginsWith(ByteSpan file, std::string_view signature)
{
    return file.size() >= signature.size() && std::memcmp(file.data(), signature.data(), signature.size()) == 0;
}

} // namespace

std::nullptr_t RefuseImage(std::string_view name, std::string_view reason)
{
    Log("Cannot read the image %s: %s", name, reason);
    return nullptr;
}

std::unique_ptr<VDib> DecodeBmp(ByteSpan file, std::string_view name)
{
    ByteReader in(file);
    const BmpHeader header = BmpHeader::Read(in);
    if (in.Failed())
        return RefuseImage(name, kShortHeader);
    auto image = ReadBmpRows(file, header.info, header.pixelOffset, name);
    if (image && image->BitsPerPixel() == 8 && !ReadPalette(in, header.info.coloursUsed, image->GetPalette()))
        return RefuseImage(name, "its palette is damaged");
    return image;
}

std::unique_ptr<VDib> DecodeTga(ByteSpan file, std::string_view name)
{
    ByteReader in(file);
    const TgaHeader header = TgaHeader::Read(in);
    if (in.Failed())
        return RefuseImage(name, kShortHeader);
    if (header.imageType != TgaHeader::kTrueColour)
        return RefuseImage(name, "it is not uncompressed true colour");
    return ReadTgaRows(file, header, TgaHeader::kBytes + header.idLength, name);
}

std::unique_ptr<VDib> DecodeImage(ByteSpan file, std::string_view name)
{
    if (BeginsWith(file, "\x89PNG"))
        return DecodePng(file, name);
    if (BeginsWith(file, "\xFF\xD8"))
        return DecodeJpeg(file, name);
    return BeginsWith(file, "BM") ? DecodeBmp(file, name) : DecodeTga(file, name);
}

std::unique_ptr<VDib> DecodePackMember(ByteSpan member, std::string_view name)
{
    ByteReader in(member);
    if (EndsWithNoCase(name, ".bmp")) {
        const BmpHeader header = BmpHeader::Read(in);
        return in.Failed() ? RefuseImage(name, kShortHeader)
                           : ReadBmpRows(member, header.info, BmpHeader::kBytes, name);
    }
    if (EndsWithNoCase(name, ".tga")) {
        const TgaHeader header = TgaHeader::Read(in);
        return in.Failed() ? RefuseImage(name, kShortHeader) : ReadTgaRows(member, header, TgaHeader::kBytes, name);
    }
    return RefuseImage(name, "a pack holds only BMP and TGA images");
}
