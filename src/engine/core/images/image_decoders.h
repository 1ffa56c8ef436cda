// Turns the bytes of an image file into a bitmap. A file that cannot be read gives null and one log line, for which
// alone `name` is used.
#pragma once

#include "base/bytes.h"
#include "engine/core/images/dib.h"

#include <memory>
#include <string>
#include <string_view>

/// 8 bits uncompressed or RLE8, 24 bits, or 32 bits uncompressed or with BGRA masks; top-down or bottom-up.
std::unique_ptr<VDib> DecodeBmp(ByteSpan file, std::string_view name);
/// Uncompressed true colour of 24 or 32 bits, or grey of 8, bottom-up whatever the origin bit says.
std::unique_ptr<VDib> DecodeTga(ByteSpan file, std::string_view name);
/// Any PNG, as 24 bits or, with transparency, 32.
std::unique_ptr<VDib> DecodePng(ByteSpan file, std::string_view name);
/// Grey as 8 bits, colour as 24.
std::unique_ptr<VDib> DecodeJpeg(ByteSpan file, std::string_view name);
/// Any of the four, told apart by the file's first bytes.
std::unique_ptr<VDib> DecodeImage(ByteSpan file, std::string_view name);

/// A ".bmp" member of an image pack, read as a file is, or a ".tga" member, whose pixels follow the fixed header at
/// once. `name` picks the format.
std::unique_ptr<VDib> DecodePackMember(ByteSpan member, std::string_view name);

/// A PNG file straight from the disk.
std::unique_ptr<VDib> LoadPngFile(std::string_view path);

/// A JPEG image whose measures are known, and whose pixels are decoded by the first Prepare.
class VImage : public VDib {
public:
    static std::unique_ptr<VImage> ReadHeader(Bytes file, std::string_view name);
    bool Prepare() override;

private:
    Bytes m_file;
    std::string m_name;
};
