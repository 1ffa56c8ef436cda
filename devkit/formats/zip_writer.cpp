/*
 * Lets minizip write an archive into memory. CreateZipIn gives it callbacks that act on a
 * MemoryFile, AddMember deflates one member at a time, and MakeZip closes the archive before it
 * takes the bytes.
 */
#include "devkit/formats/zip_writer.h"

#include <algorithm>
#include <minizip/zip.h>
#include <stdexcept>

namespace {

/// The file that minizip believes it is writing.
struct MemoryFile {
    static MemoryFile& Of(voidpf file) { return *static_cast<MemoryFile*>(file); }

    static uLong Write(voidpf, voidpf file, const void* data, uLong count)
    {
        MemoryFile& self = Of(file);
        // minizip returns to a member's header to fill in its checksum and sizes, so a write in
        // the middle must keep what follows it.
        self.bytes.resize(std::max(self.bytes.size(), self.position + count));
        std::copy_n(static_cast<const uint8_t*>(data), count, self.bytes.data() + self.position);
        self.position += count;
        return count;
    }

    static long Seek(voidpf, voidpf file, ZPOS64_T offset, int origin)
    {
        MemoryFile& self = Of(file);
        if (origin != ZLIB_FILEFUNC_SEEK_CUR)
            self.position = origin == ZLIB_FILEFUNC_SEEK_END ? self.bytes.size() : 0;
        self.position += offset;
        return 0;
    }

    Bytes bytes;
    size_t position = 0;
};

zipFile CreateZipIn(MemoryFile& file)
{
    zlib_filefunc64_def access{};
    access.opaque = &file;
    // What this returns is passed to the other callbacks as their stream, so they all reach the
    // same MemoryFile, which must outlive the zip handle.
    access.zopen64_file = [](voidpf opaque, const void*, int) { return opaque; };
    access.zwrite_file = MemoryFile::Write;
    access.ztell64_file = [](voidpf, voidpf self) -> ZPOS64_T { return MemoryFile::Of(self).position; };
    access.zseek64_file = MemoryFile::Seek;
    access.zclose_file = access.zerror_file = [](voidpf, voidpf) { return 0; };
    return zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &access);
}

bool AddMember(zipFile zip, const NamedBytes& member)
{
    zip_fileinfo info{};
    // A fixed date, not the clock's, keeps the output the same from run to run.
    info.tmz_date.tm_mday = 1; // The first day that a zip file can name.
    return zipOpenNewFileInZip(zip, member.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                               Z_DEFAULT_COMPRESSION) == ZIP_OK &&
           zipWriteInFileInZip(zip, member.bytes.data(), static_cast<unsigned>(member.bytes.size())) == ZIP_OK &&
           zipCloseFileInZip(zip) == ZIP_OK;
}

} // namespace

Bytes MakeZip(const std::vector<NamedBytes>& members)
{
    MemoryFile file;
    const zipFile zip = CreateZipIn(file);
    const bool added = std::ranges::all_of(members, [&](const NamedBytes& member) { return AddMember(zip, member); });
    // zipClose stands first so that it runs even when a member failed. It writes the central
    // directory, without which the bytes are no complete archive.
    if (zipClose(zip, nullptr) != ZIP_OK || !added)
        throw std::runtime_error("The zip archive could not be made");
    return std::move(file.bytes);
}
