/*
 * Converts the directory rows and the footer of a pak archive to and from bytes. Reading and
 * writing go through the fields in the same order, so a change to one side needs its twin on the
 * other. In a row the name and the logical size are XORed with the directory key, while the kind,
 * offset and stored size stay plain.
 */
#include "engine/core/files/pak_format.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "platform/settings.h"

#include <algorithm>
#include <limits>

namespace {

/// Scrambles and unscrambles alike.
std::string Scrambled(std::string_view name, uint8_t key)
{
    std::string result(name);
    for (char& c : result)
        c = static_cast<char>(c ^ key);
    return result;
}

/// The operator's keys replace the defaults only when every one of them is sound.
template <class Key>
void ReadKeys(std::string_view setting, std::span<Key> keys)
{
    // The span's present values become the defaults, so the caller must fill it first.
    const std::vector<uint32_t> defaults(keys.begin(), keys.end());
    const std::vector<uint32_t> words = Settings::GetHexWords(setting, defaults, std::numeric_limits<Key>::max());
    std::transform(words.begin(), words.end(), keys.begin(), [](uint32_t word) { return static_cast<Key>(word); });
}

} // namespace

PakKeys PakKeys::FromSettings()
{
    PakKeys keys;
    ReadKeys<uint8_t>("pak_directory_key", {&keys.directory, 1});
    ReadKeys<uint8_t>("pak_flag_key", {&keys.flag, 1});
    ReadKeys<uint16_t>("pak_reference_keys", keys.reference);
    return keys;
}

VArchiveEntry VArchiveEntry::Read(ByteReader& in, const PakKeys& keys)
{
    VArchiveEntry entry;
    const uint8_t nameLength = in.ReadU8();
    entry.kind = in.Read<PakEntryKind>();
    entry.dataOffset = in.ReadU32();
    entry.storedSize = in.ReadU32();
    // The key is one byte, so just the low eight bits change: under 0x5A, a size of 0x100 is
    // stored as 0x15A.
    entry.logicalSize = in.ReadU32() ^ keys.directory;
    entry.name = Scrambled(AsText(in.ReadBytes(nameLength)), keys.directory);
    in.ReadU8(); // The zero after the name.
    return entry;
}

void VArchiveEntry::Write(ByteWriter& out, const PakKeys& keys) const
{
    // The length goes out as one byte, so a name may have at most kMaxNameLength bytes.
    out.WriteU8(static_cast<uint8_t>(name.size()));
    out.Write(kind);
    out.WriteU32(dataOffset);
    out.WriteU32(storedSize);
    out.WriteU32(logicalSize ^ keys.directory);
    out.WriteBytes(AsBytes(Scrambled(name, keys.directory)));
    out.WriteU8(0);
}

PakFooter PakFooter::Read(ByteReader& in)
{
    // Braced initialisers run from left to right, so these reads follow the stored order.
    return {.directoryOffset = in.ReadU32(), .entryCount = in.ReadI32(), .unused = in.ReadU8()};
}

void PakFooter::Write(ByteWriter& out) const
{
    out.WriteU32(directoryOffset);
    out.WriteI32(entryCount);
    out.WriteU8(unused);
}
