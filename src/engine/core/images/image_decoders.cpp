/*
 * Picks a decoder for an image by its first bytes or, for pack members, by its name, and holds the
 * row reader for uncompressed pixels. TGA data goes through ReadTgaRows to ReadRows, which checks
 * the measures against the file before it copies. Each refusal goes through RefuseImage, whose
 * null becomes the result.
 */
#include "engine/core/images/image_decoders.h"

#include "base/byte_reader.h"
#include "base/text.h"
#include "engine/core/images/decoding.h"
#include "engine/core/images/raw_headers.h"
#include "platform/log.h"

#include <cstring>

namespace {

std::unique_ptr<VDib> ReadTgaRows(ByteSpan file, const TgaHeader& header, size_t offset, std::string_view name)
{
    if (header.bitsPerPixel != 8 && header.bitsPerPixel != 24 && header.bitsPerPixel != 32)
        return RefuseImage(name, "its depth is not 8, 24 or 32 bits");
    // The fields left out stay false: the rows have no padding and the bottom one comes first.
    auto image = ReadRows(file, {header.width, header.height, header.bitsPerPixel, offset}, name);
    // True colour of one byte can only be grey. It is what masks are made of, and they take the byte itself.
    if (image && image->BitsPerPixel() == 8)
        image->SetBrightnessPalette();
    return image;
}

bool BeginsWith(ByteSpan file, std::string_view signature)
{
    // The size is compared first, so that memcmp does not read past the end of a short file.
    return file.size() >= signature.size() && std::memcmp(file.data(), signature.data(), signature.size()) == 0;
}

} // namespace

std::nullptr_t RefuseImage(std::string_view name, std::string_view reason)
{
    Log("Cannot read the image %s: %s", name, reason);
    return nullptr;
}

std::unique_ptr<VDib> ReadRows(ByteSpan file, const StoredRows& rows, std::string_view name)
{
    // Comes before the arithmetic below, which relies on it: the height is at least 1, so height -
    // 1 cannot go negative, and the bytes of a row fit an int.
    if (!IsSoundImageSize(rows.width, rows.height))
        return RefuseImage(name, "its size is impossible");

    const size_t rowBytes = rows.width * rows.bitsPerPixel / 8;
    const size_t pitch = rows.padded ? VDib::StrideOf(rows.width, rows.bitsPerPixel) : rowBytes;
    // The offset is tested first, or the subtraction would wrap around. The last row may lack its
    // padding: two padded rows of 3 pixels at 24 bits need 12 + 9 = 21 bytes.
    if (rows.offset > file.size() || pitch * (rows.height - 1) + rowBytes > file.size() - rows.offset)
        return RefuseImage(name, "its pixels are cut short");

    auto image = std::make_unique<VDib>(rows.width, rows.height, rows.bitsPerPixel);
    // The bitmap keeps its top row first, so a bottom-up file fills it from the last row. Only
    // rowBytes are copied, as the two pitches may differ.
    for (int line = 0; line < rows.height; ++line)
        std::memcpy(image->Row(rows.topFirst ? line : rows.height - 1 - line), &file[rows.offset + line * pitch],
                    rowBytes);
    return image;
}

std::unique_ptr<VDib> DecodeTga(ByteSpan file, std::string_view name)
{
    ByteReader in(file);
    const TgaHeader header = TgaHeader::Read(in);
    if (in.Failed())
        return RefuseImage(name, "its header is cut short");
    if (header.imageType != TgaHeader::kTrueColour)
        return RefuseImage(name, "it is not uncompressed true colour");
    // The pixels begin after the ID field, whose length the header gives.
    return ReadTgaRows(file, header, TgaHeader::kBytes + header.idLength, name);
}

std::unique_ptr<VDib> DecodeImage(ByteSpan file, std::string_view name)
{
    if (BeginsWith(file, "\x89PNG"))
        return DecodePng(file, name);
    if (BeginsWith(file, "\xFF\xD8"))
        return DecodeJpeg(file, name);
    // TGA has no signature at its start, so it is the fallback, and unknown data is refused for
    // reasons that speak of a TGA header.
    return BeginsWith(file, "BM") ? DecodeBmp(file, name) : DecodeTga(file, name);
}

std::unique_ptr<VDib> DecodePackMember(ByteSpan member, std::string_view name)
{
    if (EndsWithNoCase(name, ".bmp"))
        return DecodeBmp(member, name);
    if (EndsWithNoCase(name, ".tga")) {
        ByteReader in(member);
        const TgaHeader header = TgaHeader::Read(in);
        // The header's image type is not looked at here; depth, size and length alone decide.
        return in.Failed() ? RefuseImage(name, "its header is cut short")
                           : ReadTgaRows(member, header, TgaHeader::kBytes, name);
    }
    return RefuseImage(name, "a pack holds only BMP and TGA images");
}
