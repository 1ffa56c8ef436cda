// BMP files: uncompressed or RLE8, bottom-up or top-down, with any of the usual headers.
#include "base/byte_reader.h"
#include "engine/core/images/decoding.h"
#include "engine/core/images/image_decoders.h"
#include "engine/core/images/raw_headers.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

/// The masks of red, green and blue that store a 32-bit pixel as the bitmap does, with alpha in the fourth byte.
constexpr std::array<uint32_t, 3> kBgrMasks = {0x00FF0000, 0x0000FF00, 0x000000FF};
constexpr uint32_t kAlphaMask = 0xFF000000;

/// Codes that follow a zero count in RLE8 data.
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;

struct NamedCompression {
    uint32_t compression;
    std::string_view refusal;
};

constexpr NamedCompression kUnreadCompressions[] = {
    {BitmapInfo::kRle4, "it has RLE4 compression"},
    {BitmapInfo::kJpeg, "it holds a JPEG picture"},
    {BitmapInfo::kPng, "it holds a PNG picture"},
};

bool HasBgraMasks(const BitmapInfo& info)
{
    return std::equal(kBgrMasks.begin(), kBgrMasks.end(), info.masks.begin()) &&
           (info.masks[3] == 0 || info.masks[3] == kAlphaMask);
}

/// Why the pixels cannot be read, or nothing.
std::optional<std::string_view> Unreadable(const BitmapInfo& info)
{
    if (!info.IsKnownKind())
        return "its header is of an unknown kind";
    if (info.bitsPerPixel != 8 && info.bitsPerPixel != 24 && info.bitsPerPixel != 32)
        return "its depth is not 8, 24 or 32 bits";
    switch (info.compression) {
    case BitmapInfo::kUncompressed: return std::nullopt;
    case BitmapInfo::kRle8:
        return info.bitsPerPixel == 8 ? std::nullopt : std::optional("it has RLE8 compression at more than 8 bits");
    case BitmapInfo::kBitFields:
        return info.bitsPerPixel == 32 && HasBgraMasks(info) ? std::nullopt
                                                             : std::optional("its colour masks are not 8-bit BGRA");
    }
    for (const NamedCompression& named : kUnreadCompressions)
        if (named.compression == info.compression)
            return named.refusal;
    return "its compression is unknown";
}

/// The palette lies between the headers and the pixels; a file may leave no room for it.
bool ReadPalette(ByteReader& in, const BmpHeader& header, VDib::Palette& palette)
{
    const uint32_t entries = header.info.coloursUsed == 0 ? VDib::kPaletteSize : header.info.coloursUsed;
    const size_t entryBytes = header.info.IsOs2() ? 3 : 4;
    if (entries > palette.size())
        return false;
    const size_t room = (header.pixelOffset - in.Position()) / entryBytes;
    for (VBgra& entry : std::span(palette).first(std::min<size_t>(entries, room))) {
        entry = {in.ReadU8(), in.ReadU8(), in.ReadU8()};
        if (entryBytes == 4)
            entry.alpha = in.ReadU8();
    }
    return !in.Failed();
}

/// Runs of one index, and literal strings of them. What the codes pass over stays index 0, and what falls outside the
/// picture is dropped, as encoders pad rows to even lengths.
bool ReadRle8(ByteSpan codes, bool topFirst, VDib& image)
{
    ByteReader in(codes);
    int x = 0;
    int line = 0; // In the order of the file.
    const auto place = [&](int count) -> std::span<uint8_t> {
        const int start = x;
        x += count;
        if (line >= image.Height() || start >= image.Width())
            return {};
        return {image.PixelAt(start, topFirst ? line : image.Height() - 1 - line),
                static_cast<size_t>(std::min(x, image.Width()) - start)};
    };
    while (!in.Failed()) {
        const uint8_t count = in.ReadU8();
        const uint8_t code = in.ReadU8();
        if (count > 0) {
            std::ranges::fill(place(count), code);
        } else if (code == kEndOfLine) {
            x = 0;
            ++line;
        } else if (code == kEndOfBitmap) {
            return !in.Failed();
        } else if (code == kDelta) {
            x += in.ReadU8();
            line += in.ReadU8();
        } else {
            const ByteSpan literal = in.ReadBytes(code);
            const std::span<uint8_t> string = place(code);
            std::copy_n(literal.begin(), std::min(literal.size(), string.size()), string.begin());
            in.Skip(code % 2); // Strings are padded to whole words.
        }
    }
    return false;
}

/// The fourth byte of a pixel whose header says that it has no alpha.
void MakeOpaque(VDib& image)
{
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            image.PixelAt(x, y)[3] = UINT8_MAX;
}

} // namespace

std::unique_ptr<VDib> DecodeBmp(ByteSpan file, std::string_view name)
{
    ByteReader in(file);
    const BmpHeader header = BmpHeader::Read(in);
    const BitmapInfo& info = header.info;
    if (in.Failed())
        return RefuseImage(name, "its header is cut short");
    if (const auto reason = Unreadable(info))
        return RefuseImage(name, *reason);
    const int64_t height = std::abs(int64_t{info.height});
    if (!IsSoundImageSize(info.width, height))
        return RefuseImage(name, "its size is impossible");
    if (header.pixelOffset < in.Position())
        return RefuseImage(name, "its pixels begin inside its header");

    const bool topFirst = info.height < 0;
    std::unique_ptr<VDib> image;
    if (info.compression == BitmapInfo::kRle8) {
        image = std::make_unique<VDib>(info.width, static_cast<int>(height), info.bitsPerPixel);
        if (!ReadRle8(file.subspan(std::min<size_t>(header.pixelOffset, file.size())), topFirst, *image))
            return RefuseImage(name, "its pixels are cut short");
    } else {
        image = ReadRows(
            file, {info.width, static_cast<int>(height), info.bitsPerPixel, header.pixelOffset, true, topFirst}, name);
    }
    if (image && image->BitsPerPixel() == 8 && !ReadPalette(in, header, image->GetPalette()))
        return RefuseImage(name, "its palette is damaged");
    if (image && info.compression == BitmapInfo::kBitFields && info.masks[3] == 0)
        MakeOpaque(*image);
    return image;
}
