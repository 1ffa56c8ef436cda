// One pak archive: its directory, and streams over its entries.
#pragma once

#include "base/name_table.h"
#include "engine/core/files/buffered_stream.h"
#include "engine/core/files/pak_format.h"

class VArchive {
public:
    /// Null, and a log line with `name`, unless the whole directory is sound.
    static std::unique_ptr<VArchive> ReadDirectory(std::shared_ptr<SharedFile> file, std::string_view name);

    const std::vector<VArchiveEntry>& Entries() const { return m_entries; }

    /// The first entry of that name and of a kind that can be read, or null.
    std::unique_ptr<VStream> Open(std::string_view name, int bufferSize) const;

private:
    /// Gives the reason for a failure, or nothing.
    std::string_view ReadEntries();
    void IndexNames();

    std::shared_ptr<SharedFile> m_file;
    PakKeys m_keys = PakKeys::FromSettings();
    std::vector<VArchiveEntry> m_entries;
    struct NameOfEntry {
        std::string_view operator()(const VArchiveEntry* entry) const { return entry->name; }
    };
    NoCaseNameTable<const VArchiveEntry*, NameOfEntry> m_readable; ///< points into m_entries
};
