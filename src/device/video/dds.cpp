/*
 * Reads a DDS file into a TextureImage, level by level from the largest down. ReadDds parses the
 * header, checks the size, picks a texel format and then takes each level's bytes in file order.
 * Compressed levels are copied as they are, while others are unpacked to four bytes per texel
 * through the header's channel masks. A failure at any point logs a reason and gives no image at
 * all.
 */
#include "device/video/texture_image.h"

#include "base/byte_reader.h"
#include "base/four_cc.h"
#include "platform/log.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

constexpr uint32_t kMagic = FourCc("DDS ");
constexpr uint32_t kLargestSide = 16384;

struct DdsHeader {
    // Bits of formatFlags.
    static constexpr uint32_t kHasAlpha = 0x1;
    static constexpr uint32_t kAlphaOnly = 0x2;
    static constexpr uint32_t kCompressed = 0x4;
    static constexpr uint32_t kLuminance = 0x20000;

    uint32_t magic = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    uint32_t levelCount = 0;
    uint32_t formatFlags = 0;
    uint32_t fourCc = 0;
    uint32_t bitsPerTexel = 0;
    std::array<uint32_t, kBgraBytes> masks{}; ///< Blue, green, red, alpha; 0 for a channel that is absent.

    static DdsHeader Read(ByteReader& in);
};

// The order of reads and skips is the file's layout, 32 words or 128 bytes with the magic. Nothing
// is checked here: ReadDds asks the reader afterwards whether it ran out.
DdsHeader DdsHeader::Read(ByteReader& in)
{
    constexpr size_t kWord = sizeof(uint32_t);
    DdsHeader header;
    header.magic = in.ReadU32();
    in.Skip(2 * kWord); // header size, flags
    header.height = in.ReadU32();
    header.width = in.ReadU32();
    in.Skip(2 * kWord); // pitch, depth
    header.levelCount = in.ReadU32();
    in.Skip(12 * kWord); // reserved, format size
    header.formatFlags = in.ReadU32();
    header.fourCc = in.ReadU32();
    header.bitsPerTexel = in.ReadU32();
    const uint32_t red = in.ReadU32();
    const uint32_t green = in.ReadU32();
    const uint32_t blue = in.ReadU32();
    const uint32_t alpha = in.ReadU32();
    in.Skip(5 * kWord); // capabilities, reserved

    const bool grey = header.formatFlags & kLuminance;
    const bool hasAlpha = header.formatFlags & (kHasAlpha | kAlphaOnly);
    // Grey files describe their one channel in red's mask, so blue and green borrow it. An alpha
    // mask counts only if a flag says that there is alpha; otherwise 0 makes the texels opaque.
    header.masks = {grey ? red : blue, grey ? red : green, red, hasAlpha ? alpha : 0};
    return header;
}

std::optional<TexelFormat> FormatOf(const DdsHeader& header)
{
    if (header.formatFlags & DdsHeader::kCompressed) {
        switch (header.fourCc) {
        case FourCc("DXT1"): return TexelFormat::Dxt1;
        case FourCc("DXT3"): return TexelFormat::Dxt3;
        case FourCc("DXT5"): return TexelFormat::Dxt5;
        default: return std::nullopt;
        }
    }
    const uint32_t bits = header.bitsPerTexel;
    // Whole bytes only, because Unpack steps from texel to texel in bytes.
    if (bits == 8 || bits == 16 || bits == 24 || bits == 32)
        return TexelFormat::Bgra;
    return std::nullopt;
}

/// A channel that is absent is at full strength.
uint8_t Channel(uint32_t texel, uint32_t mask)
{
    constexpr uint64_t kFull = 0xFF;
    // Scales the field to 0 to 255 with rounding, and needs no shift because the mask's position
    // cancels out. With mask 0x1F, a value of 16 gives (16 * 255 + 15) / 31 = 132. The 64-bit
    // factor keeps a mask in the top bits from overflowing.
    return static_cast<uint8_t>(mask ? ((texel & mask) * kFull + mask / 2) / mask : kFull);
}

std::vector<uint8_t> Unpack(std::span<const uint8_t> packed, const DdsHeader& header)
{
    const size_t step = header.bitsPerTexel / 8;
    std::vector<uint8_t> bgra;
    bgra.reserve(packed.size() / step * kBgraBytes);
    // Relies on a length that is a multiple of the step, which holds because ReadDds asks for step
    // * width * height bytes.
    for (size_t at = 0; at < packed.size(); at += step) {
        uint32_t texel = 0;
        // The first byte is the lowest: the bytes 0x34 0x12 make the texel 0x1234.
        for (size_t i = 0; i < step; ++i)
            texel |= uint32_t{packed[at + i]} << 8 * i;
        for (const uint32_t mask : header.masks)
            bgra.push_back(Channel(texel, mask));
    }
    return bgra;
}

// Returns nullopt itself, so that a caller can log and give up in one statement.
std::nullopt_t Refuse(const char* reason)
{
    Log("Bad DDS file: %s", reason);
    return std::nullopt;
}

} // namespace

bool IsDds(std::span<const uint8_t> file)
{
    return ByteReader(file).ReadU32() == kMagic;
}

std::optional<TextureImage> ReadDds(std::span<const uint8_t> file)
{
    ByteReader in(file);
    const DdsHeader header = DdsHeader::Read(in);
    if (in.Failed() || header.magic != kMagic)
        return Refuse("no header");
    if (header.width == 0 || header.height == 0 || std::max(header.width, header.height) > kLargestSide)
        return Refuse("impossible size");
    const std::optional<TexelFormat> format = FormatOf(header);
    if (!format)
        return Refuse("unknown texel format");

    // The number of halvings down to a single texel, plus one: a longer side of 256 gives 9
    // levels, 256 to 1.
    const uint32_t fullChain = std::bit_width(std::max(header.width, header.height));
    const bool compressed = *format != TexelFormat::Bgra;
    TextureImage image{*format, {}};
    // A level count of 0 still means one level, and a count beyond the full chain is cut to it.
    for (uint32_t i = 0; i < std::clamp(header.levelCount, 1u, fullChain); ++i) {
        TextureLevel& level = image.levels.emplace_back();
        // The shorter side reaches 0 first and is held at 1: level 7 of a 256 by 64 texture is 2
        // by 1.
        level.width = static_cast<int>(std::max(header.width >> i, 1u));
        level.height = static_cast<int>(std::max(header.height >> i, 1u));
        const size_t size = compressed ? LevelBytes(*format, level.width, level.height)
                                       : size_t{header.bitsPerTexel / 8} * level.width * level.height;
        const std::span<const uint8_t> stored = in.ReadBytes(size);
        // Tested before the bytes are used, and a short level discards the ones already read.
        if (in.Failed())
            return Refuse("cut short");
        level.bytes = compressed ? std::vector<uint8_t>(stored.begin(), stored.end()) : Unpack(stored, header);
    }
    return image;
}
