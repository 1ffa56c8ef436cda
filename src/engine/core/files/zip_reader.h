// Reads a zip archive, held in memory or read through a stream: image packs, the data tables, word lists.
#pragma once

#include "base/bytes.h"
#include "engine/core/files/stream.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ZipMember {
    std::string name;
    size_t size = 0; ///< Unpacked, as the directory claims it.
};

/// A buffer for a zip archive's stream, which an image pack keeps open: the records of its directory and of each
/// member's header are small reads, and a member's data is read past the buffer in steps of 16 KiB.
constexpr int kZipFileBuffer = 1024;

class ZipReader {
public:
    /// Null, and a log line with `name`, if the bytes are no zip archive.
    static std::unique_ptr<ZipReader> Open(Bytes file, std::string_view name);
    /// The same over a stream, of which it reads the directory and up to 64 KiB of the end now, and a member's own
    /// bytes when it is extracted.
    static std::unique_ptr<ZipReader> Open(std::unique_ptr<VStream> file, std::string_view name);
    ~ZipReader();

    /// In the order of the archive's directory.
    const std::vector<ZipMember>& Members() const { return m_members; }
    /// The index of the first member of that name, ignoring ASCII case.
    std::optional<size_t> Find(std::string_view name) const;

    /// A member's bytes; nothing if it is absent, or damaged, which is logged.
    std::optional<Bytes> Extract(size_t index);
    std::optional<Bytes> Extract(std::string_view name);

private:
    struct Source;

    ZipReader();
    static std::unique_ptr<ZipReader> OpenOn(std::unique_ptr<VStream> file, std::string_view name);
    bool ReadDirectory();

    std::unique_ptr<Source> m_source;
    std::vector<ZipMember> m_members;
};
