/*
 * Reads zip archives with minizip, whose file access is routed to a VStream. Opening walks the
 * directory once and records each member's name and claimed size in one list and its place in
 * another, so one index serves both. Extracting jumps to the recorded place and unpacks from
 * there. Extraction moves both the stream and minizip's current member, so calls on one reader
 * must not overlap.
 */
#include "engine/core/files/zip_reader.h"

#include "base/text.h"
#include "platform/log.h"

#include <algorithm>
#include <minizip/unzip.h>

namespace {

/// A member is unpacked in steps, so that memory is spent on bytes that exist and not on the size that it claims.
constexpr size_t kUnpackStep = 256 * 1024;
/// A claimed size is believed in advance up to this many times the size of the archive.
constexpr size_t kLikelyExpansion = 100;
// A member that claims more is refused before a buffer is allocated for it.
constexpr size_t kMaxMemberSize = 256 * 1024 * 1024;

VStream& StreamOf(voidpf stream)
{
    return *static_cast<VStream*>(stream);
}

long SeekInStream(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    VStream& in = StreamOf(stream);
    const ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                          : origin == ZLIB_FILEFUNC_SEEK_CUR ? in.Tell()
                                                             : in.Size();
    // VStream::Seek would clamp a target past the end, and minizip would then read from the wrong
    // place. The sum is unsigned, so a target below zero wraps to a huge number and is refused
    // here too.
    if (base + offset > static_cast<ZPOS64_T>(in.Size()))
        return -1;
    in.Seek(static_cast<int>(base + offset));
    return 0;
}

unzFile OpenZipOn(VStream& stream)
{
    zlib_filefunc64_def access{};
    access.opaque = &stream;
    // The stream is already open, so opening just passes the pointer on; closing does nothing,
    // because Source owns the stream.
    access.zopen64_file = [](voidpf opaque, const void*, int) { return opaque; };
    access.zread_file = [](voidpf, voidpf in, void* buffer, uLong count) -> uLong {
        return StreamOf(in).Read(buffer, static_cast<int>(count));
    };
    access.ztell64_file = [](voidpf, voidpf in) -> ZPOS64_T { return StreamOf(in).Tell(); };
    access.zseek64_file = SeekInStream;
    access.zclose_file = access.zerror_file = [](voidpf, voidpf) { return 0; };
    return unzOpen2_64("", &access);
}

std::optional<Bytes> UnpackCurrent(unzFile zip, size_t size, size_t archiveSize)
{
    if (size > kMaxMemberSize || unzOpenCurrentFile(zip) != UNZ_OK)
        return std::nullopt;
    Bytes bytes;
    // For an archive of 1 KiB at most 100 KiB is reserved, whatever the member claims; beyond that
    // the buffer grows as data arrives.
    bytes.reserve(std::min(size, archiveSize * kLikelyExpansion));
    bool whole = true;
    while (whole && bytes.size() < size) {
        const size_t done = bytes.size();
        // A member of 600 KiB is read in steps of 256, 256 and 88 KiB.
        const int step = static_cast<int>(std::min(size - done, kUnpackStep));
        bytes.resize(done + step);
        // An early end gives fewer bytes and an error gives a negative number, so this one
        // comparison catches both.
        whole = unzReadCurrentFile(zip, &bytes[done], step) == step;
    }
    // minizip reports a wrong checksum on closing, once the member has been read to its end, so
    // the verdict has to wait for this call.
    const bool checksumHolds = unzCloseCurrentFile(zip) == UNZ_OK;
    return whole && checksumHolds ? std::optional(std::move(bytes)) : std::nullopt;
}

/// Opening an archive looks for the end of its directory, and for the zip64 kind's locator of it, by reading
/// backwards through as much as this many of its last bytes, a kilobyte at a time.
constexpr int kSearchedTail = 0xFFFF;

/// A stream whose last bytes are read at once and kept while an archive is opened.
class TailKeptStream final : public VStream {
public:
    // The base class is initialised before the members, so the size is taken before the stream is
    // moved away.
    explicit TailKeptStream(std::unique_ptr<VStream> stream)
        : VStream(stream->Size()), m_stream(std::move(stream)), m_tailStart(std::max(Size() - kSearchedTail, 0))
    {
        m_stream->Seek(m_tailStart);
        m_tail = m_stream->ReadAll();
    }

    int Read(void* buffer, int count) override
    {
        count = Available(count);
        // A read that begins before the tail goes to the stream as a whole. After ForgetTail the
        // kept range is empty, so any read that wants bytes goes there.
        if (m_position >= m_tailStart && m_position + count <= m_tailStart + std::ssize(m_tail)) {
            std::copy_n(m_tail.begin() + (m_position - m_tailStart), count, static_cast<uint8_t*>(buffer));
        } else {
            // Reads from the tail move m_position and not the inner stream, so it must be placed
            // anew each time. If it cannot get there, the read gives nothing instead of bytes from
            // elsewhere.
            m_stream->Seek(m_position);
            count = m_stream->Tell() == m_position ? m_stream->Read(buffer, count) : 0;
        }
        m_position += count;
        return count;
    }

    int Tell() const override { return m_position; }

    /// From now on every byte is read where it lies.
    void ForgetTail() { m_tail = Bytes(); }

private:
    void MoveTo(int position) override { m_position = position; }

    std::unique_ptr<VStream> m_stream;
    int m_tailStart;
    Bytes m_tail;
    int m_position = 0;
};

} // namespace

// The stream must be declared before the handle, which is opened on it. The destructor closes the
// handle while the stream still exists.
struct ZipReader::Source {
    Source(std::unique_ptr<VStream> file, std::string_view fileName)
        : name(fileName), stream(std::move(file)), zip(OpenZipOn(*stream))
    {
    }
    ~Source() { unzClose(zip); }

    std::string name;
    std::unique_ptr<VStream> stream;
    unzFile zip;
    std::vector<unz64_file_pos> places; ///< One for each member.
};

ZipReader::ZipReader() = default;
ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::Open(Bytes file, std::string_view name)
{
    return OpenOn(std::make_unique<VMemoryStream>(std::move(file)), name);
}

std::unique_ptr<ZipReader> ZipReader::Open(std::unique_ptr<VStream> file, std::string_view name)
{
    auto tailKept = std::make_unique<TailKeptStream>(std::move(file));
    // Moving the pointer leaves the object where it is, so this reference holds as long as the
    // reader lives. After a failed open the stream is gone, and the reference must not be used.
    TailKeptStream& stream = *tailKept;
    auto reader = OpenOn(std::move(tailKept), name);
    if (reader)
        stream.ForgetTail();
    return reader;
}

std::unique_ptr<ZipReader> ZipReader::OpenOn(std::unique_ptr<VStream> file, std::string_view name)
{
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<ZipReader> reader(new ZipReader);
    reader->m_source = std::make_unique<Source>(std::move(file), name);
    if (reader->ReadDirectory())
        return reader;
    Log("Cannot read %s: it is no zip archive, or its directory is damaged", name);
    return nullptr;
}

bool ZipReader::ReadDirectory()
{
    const unzFile zip = m_source->zip;
    unz_global_info64 archive;
    // The handle is null if minizip found no archive, and this call then returns an error.
    if (unzGetGlobalInfo64(zip, &archive) != UNZ_OK)
        return false;

    for (ZPOS64_T i = 0; i < archive.number_entry; ++i) {
        unz_file_info64 info;
        if ((i == 0 ? unzGoToFirstFile(zip) : unzGoToNextFile(zip)) != UNZ_OK ||
            unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        // The first query told the length of the name; the second fills in the characters.
        std::string name(info.size_filename, '\0');
        if (unzGetCurrentFileInfo64(zip, nullptr, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(zip, &m_source->places.emplace_back()) != UNZ_OK)
            return false;
        m_members.push_back({std::move(name), info.uncompressed_size});
    }
    return true;
}

std::optional<size_t> ZipReader::Find(std::string_view name) const
{
    for (size_t i = 0; i < m_members.size(); ++i)
        if (EqualsNoCase(m_members[i].name, name))
            return i;
    return std::nullopt;
}

std::optional<Bytes> ZipReader::Extract(size_t index)
{
    // A bad index gives nothing and leaves no log line, unlike damage.
    if (index >= m_members.size())
        return std::nullopt;
    if (unzGoToFilePos64(m_source->zip, &m_source->places[index]) == UNZ_OK)
        if (auto bytes = UnpackCurrent(m_source->zip, m_members[index].size, m_source->stream->Size()))
            return bytes;
    Log("Cannot read %s: its member %s is damaged", m_source->name, m_members[index].name);
    return std::nullopt;
}

std::optional<Bytes> ZipReader::Extract(std::string_view name)
{
    const std::optional<size_t> index = Find(name);
    return index ? Extract(*index) : std::nullopt;
}
