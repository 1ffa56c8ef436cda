// Writes pak archives.
#pragma once

#include "devkit/formats/named_bytes.h"
#include "engine/core/files/pak_format.h"

class PakWriter {
public:
    explicit PakWriter(const PakKeys& keys = PakKeys::FromSettings()) : m_keys(keys) {}

    /// Compresses the bytes as `kind` asks. Throws std::length_error for a name that the format cannot hold.
    void Add(std::string_view name, ByteSpan bytes, PakEntryKind kind = PakEntryKind::Stored);
    /// Takes data that is already in its stored form.
    void AddStoredForm(std::string_view name, ByteSpan stored, PakEntryKind kind, size_t logicalSize);

    /// The whole archive.
    Bytes Finish() const;

private:
    PakKeys m_keys;
    Bytes m_data;
    std::vector<VArchiveEntry> m_entries;
};

Bytes MakePak(const std::vector<NamedBytes>& files, PakEntryKind kind = PakEntryKind::Stored);
