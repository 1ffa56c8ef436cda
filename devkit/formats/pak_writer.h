// Writes pak archives.
#pragma once

#include "devkit/formats/named_bytes.h"
#include "engine/core/files/pak_format.h"

#include <span>

class PakWriter {
public:
    explicit PakWriter(const PakKeys& keys = PakKeys::FromSettings()) : m_keys(keys) {}

    /// Compresses the bytes as `kind` asks. Throws std::length_error for a name that the format cannot hold.
    void Add(std::string_view name, std::span<const uint8_t> bytes, PakEntryKind kind = PakEntryKind::Stored);
    /// Takes data that is already in its stored form.
    void AddStoredForm(std::string_view name, std::span<const uint8_t> stored, PakEntryKind kind, size_t logicalSize);

    /// The whole archive.
    std::vector<uint8_t> Finish() const;

private:
    PakKeys m_keys;
    std::vector<uint8_t> m_data;
    std::vector<VArchiveEntry> m_entries;
};

std::vector<uint8_t> MakePak(const std::vector<NamedBytes>& files, PakEntryKind kind = PakEntryKind::Stored);
