/*
 * Reads a pak archive from its end: the footer gives the place and length of the directory, whose
 * entries are checked before any can be opened. Readable entries are then indexed by name through
 * pointers into the entry list, so that list must not change afterwards. Opening a name picks a
 * plain or a decoding stream by the entry's kind, and the stream shares ownership of the file, so
 * it can outlive the archive.
 */
#include "engine/core/files/archive.h"

#include "base/byte_reader.h"
#include "engine/core/files/lzss_stream.h"
#include "platform/log.h"

#include <climits>

namespace {

bool IsReadable(PakEntryKind kind)
{
    return kind == PakEntryKind::Stored || kind == PakEntryKind::Lzss || kind == PakEntryKind::ScrambledLzss;
}

// Sums are made in 64 bits, because an offset of 0x20 plus a size of 0xFFFFFFF0 would wrap to 0x10
// in 32 and pass. The INT_MAX limit is there because streams count in int.
bool HasSoundSizes(const VArchiveEntry& entry, uint32_t dataEnd)
{
    const uint64_t stored = entry.storedSize;
    const uint64_t mostOutput = entry.kind == PakEntryKind::Stored ? stored : stored * lzss::kBestRatio;
    return entry.dataOffset + stored <= dataEnd && entry.logicalSize <= mostOutput && entry.logicalSize <= INT_MAX;
}

// Shrinks to what was really read, so that a short read shows up as a reader that runs out.
Bytes ReadStretch(SharedFile& file, int offset, int count)
{
    Bytes bytes(count);
    bytes.resize(file.ReadAt(offset, bytes.data(), count));
    return bytes;
}

} // namespace

std::unique_ptr<VArchive> VArchive::ReadDirectory(std::shared_ptr<SharedFile> file, std::string_view name)
{
    auto archive = std::make_unique<VArchive>();
    archive->m_file = std::move(file);
    if (const std::string_view fault = archive->ReadEntries(); !fault.empty()) {
        Log("Cannot mount %s: %s", name, fault);
        return nullptr;
    }
    archive->IndexNames();
    return archive;
}

// The hash is worked out for every entry, but only readable ones go in, so an unreadable entry
// does not hide a later one of the same name.
void VArchive::IndexNames()
{
    m_readable.Reserve(m_entries.size());
    m_readable.ForEachAhead(
        m_entries.size(), [&](size_t i) -> std::string_view { return m_entries[i].name; },
        [&](size_t i, uint32_t hash) {
            if (IsReadable(m_entries[i].kind))
                m_readable.TryEmplace(&m_entries[i], hash);
        });
}

std::string_view VArchive::ReadEntries()
{
    const int directoryEnd = m_file->Size() - PakFooter::kBytes;
    if (directoryEnd < 0)
        return "it is too short for an archive";
    const Bytes footerBytes = ReadStretch(*m_file, directoryEnd, PakFooter::kBytes);
    ByteReader footerIn(footerBytes);
    const PakFooter footer = PakFooter::Read(footerIn);
    // The offset check also keeps the cast and the subtraction below from going negative.
    if (footerIn.Failed() || footer.entryCount <= 0 || footer.directoryOffset > static_cast<uint32_t>(directoryEnd))
        return "it has no directory";

    const int directoryStart = static_cast<int>(footer.directoryOffset);
    const Bytes directory = ReadStretch(*m_file, directoryStart, directoryEnd - directoryStart);
    ByteReader in(directory);
    // The count is held against the directory's bytes before memory is taken for it. If it is
    // refused, the loop has nothing to do.
    if (in.Expect(footer.entryCount, VArchiveEntry::kFixedBytes))
        m_entries.resize(footer.entryCount);
    for (VArchiveEntry& entry : m_entries) {
        entry = VArchiveEntry::Read(in, m_keys);
        // An entry's data must end where the directory starts or before. Kinds that cannot be
        // opened are not checked.
        if (!in.Failed() && IsReadable(entry.kind) && !HasSoundSizes(entry, footer.directoryOffset))
            return "an entry has an impossible place or size, or the directory key is wrong";
    }
    return in.Failed() ? "its directory is cut short" : "";
}

std::unique_ptr<VStream> VArchive::Open(std::string_view name, int bufferSize) const
{
    const VArchiveEntry* const* found = m_readable.Find(name);
    if (!found)
        return nullptr;
    const VArchiveEntry& entry = **found;
    if (entry.kind == PakEntryKind::Stored)
        return std::make_unique<VBufferedStream>(m_file, entry.dataOffset, entry.logicalSize, bufferSize);
    return std::make_unique<VLzssStream>(m_file, entry, bufferSize, m_keys);
}
