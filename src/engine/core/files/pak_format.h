// The layout of a pak archive (docs/content.md), shared by the reader and by tools that write one.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class ByteReader;
class ByteWriter;

enum class PakEntryKind : uint8_t { Stored = 0, Lzss = 1, Hidden = 2, ScrambledLzss = 3 };

/// What names, sizes and compressed data are scrambled with.
struct PakKeys {
    uint8_t directory = 0x5A;
    uint8_t flag = 0xA7;
    std::array<uint16_t, 8> reference = {0x1D4B, 0x92E6, 0x37A1, 0xC85C, 0x6F13, 0xB4D8, 0x2987, 0xE03E};

    /// The keys above, unless the operator has set others.
    static PakKeys FromSettings();

    /// Plain LZSS is the scrambled kind under keys that are all zero.
    PakKeys For(PakEntryKind kind) const { return kind == PakEntryKind::ScrambledLzss ? *this : PakKeys{0, 0, {}}; }

    /// The key for all references of a group, which its flag byte picks as it is stored.
    uint16_t ReferenceKey(uint8_t storedFlags) const { return reference[(storedFlags >> 3) & 7]; }
};

/// One row of an archive's directory.
struct VArchiveEntry {
    static constexpr size_t kFixedBytes = 15;
    static constexpr size_t kMaxNameLength = 255;

    PakEntryKind kind = PakEntryKind::Stored;
    uint32_t dataOffset = 0;
    uint32_t storedSize = 0;
    uint32_t logicalSize = 0;
    std::string name;

    static VArchiveEntry Read(ByteReader& in, const PakKeys& keys);
    void Write(ByteWriter& out, const PakKeys& keys) const;
};

/// The last bytes of an archive.
struct PakFooter {
    static constexpr int kBytes = 9;

    uint32_t directoryOffset = 0;
    int32_t entryCount = 0;
    uint8_t unused = 0;

    static PakFooter Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

namespace lzss {
constexpr int kItemsPerGroup = 8;
constexpr int kDistanceBits = 12;
constexpr int kMaxDistance = (1 << kDistanceBits) - 1;
constexpr int kMinLength = 2;
constexpr int kMaxLength = 17;
/// A reference is copied in units of this many bytes, each read whole before it is written.
constexpr int kCopyUnit = 4;
/// No data grows more than this: a group of 17 bytes gives at most 8 references of 17.
constexpr int kBestRatio = 8;
} // namespace lzss
