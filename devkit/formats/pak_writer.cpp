/*
 * Builds an archive in memory. Adding a file appends its stored bytes to one block and an entry to
 * a list; Finish writes the block, the entries and then a footer that locates and counts the
 * entries.
 */
#include "devkit/formats/pak_writer.h"

#include "base/byte_writer.h"
#include "devkit/formats/lzss_encoder.h"

#include <stdexcept>

void PakWriter::Add(std::string_view name, ByteSpan bytes, PakEntryKind kind)
{
    if (kind == PakEntryKind::Lzss || kind == PakEntryKind::ScrambledLzss)
        AddStoredForm(name, EncodeLzss(bytes, m_keys.For(kind)), kind, bytes.size());
    else
        AddStoredForm(name, bytes, kind, bytes.size());
}

void PakWriter::AddStoredForm(std::string_view name, ByteSpan stored, PakEntryKind kind, size_t logicalSize)
{
    if (name.size() > VArchiveEntry::kMaxNameLength)
        throw std::length_error("The name is too long for an archive: " + std::string(name));
    // The offset is the size of the block before the insert, so the entry has to be made first.
    m_entries.push_back({.kind = kind,
                         .dataOffset = static_cast<uint32_t>(m_data.size()),
                         .storedSize = static_cast<uint32_t>(stored.size()),
                         .logicalSize = static_cast<uint32_t>(logicalSize),
                         .name = std::string(name)});
    m_data.insert(m_data.end(), stored.begin(), stored.end());
}

Bytes PakWriter::Finish() const
{
    ByteWriter out;
    out.WriteBytes(m_data);
    for (const VArchiveEntry& entry : m_entries)
        entry.Write(out, m_keys);
    // The data comes first, so its size is also where the entries start: after files of 100 and 50
    // stored bytes the footer holds 150 and 2.
    PakFooter{static_cast<uint32_t>(m_data.size()), static_cast<int32_t>(m_entries.size())}.Write(out);
    return out.Take();
}

Bytes MakePak(const std::vector<NamedBytes>& files, PakEntryKind kind)
{
    PakWriter writer;
    for (const NamedBytes& file : files)
        writer.Add(file.name, file.bytes, kind);
    return writer.Finish();
}
