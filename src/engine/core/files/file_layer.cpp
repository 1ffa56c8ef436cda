/*
 * Keeps the list of mounted archives and opens files by name through it. Every open ends in one
 * search, which writes the access log, tries the archives and then, if allowed, the disk. Reading
 * a whole file and opening one with a negative buffer size build on the same path, so logging and
 * extraction apply to them too. The list has no lock of its own, so mounting must not run
 * alongside opening.
 */
#include "engine/core/files/file_layer.h"

#include "engine/core/files/archive.h"
#include "platform/files.h"
#include "platform/log.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

namespace {

constexpr std::string_view kSlashes = "/\\";

struct FileLayer {
    std::deque<std::unique_ptr<VArchive>> archives; ///< Newest first.
    std::string accessLog;
    std::string extractFolder;
};

FileLayer& Layer()
{
    static FileLayer layer;
    return layer;
}

bool Mount(std::shared_ptr<SharedFile> file, std::string_view name)
{
    auto archive = VArchive::ReadDirectory(std::move(file), name);
    if (!archive)
        return false;
    Layer().archives.push_front(std::move(archive));
    return true;
}

// The name is logged before the search, so names that are found nowhere are in the log as well.
std::unique_ptr<VStream> VOpenFileByName(std::string_view name, int bufferSize, bool archivesOnly)
{
    if (!Layer().accessLog.empty())
        AppendToFile(Layer().accessLog, AsBytes(FormatText("%s\n", name)));

    for (const auto& archive : Layer().archives)
        if (auto stream = archive->Open(name, bufferSize))
            return stream;
    const auto file = archivesOnly ? nullptr : SharedFile::OpenOnDisk(name);
    return file ? std::make_unique<VBufferedStream>(file, 0, file->Size(), bufferSize) : nullptr;
}

// Only a whole step counts: "a/../b" is refused and "a..b" is not. A zero character is refused
// because it would end the path early for system calls.
bool ClimbsOutOfFolder(std::string_view name)
{
    const std::vector<std::string_view> steps = SplitText(name, kSlashes);
    return std::ranges::count(steps, "..") > 0 || name.find('\0') != name.npos;
}

void CopyOut(VStream& stream, std::string_view name)
{
    const std::string path = FormatText("%s/%s", Layer().extractFolder, name);
    // A file that is already there is kept, so the first copy of a name stays.
    if (ClimbsOutOfFolder(name) || FileExists(path))
        return;
    // The path has at least the slash put in above, so there is always a folder part to cut off.
    if (MakeFolder(path.substr(0, path.find_last_of(kSlashes))))
        WriteWholeFile(path, stream.ReadAll());
    // ReadAll has used up the stream, and the caller expects it at its start.
    stream.Seek(0);
}

} // namespace

bool VMountArchive(std::string_view path)
{
    if (auto file = SharedFile::OpenOnDisk(path))
        return Mount(std::move(file), path);
    // Not a disk file, so it is looked for in the mounted archives; a null stream is dealt with by
    // VMountArchiveStream.
    return VMountArchiveStream(VOpenFile(path), path);
}

bool VMountArchiveStream(std::unique_ptr<VStream> stream, std::string_view name)
{
    return stream && Mount(SharedFile::FromStream(std::move(stream)), name);
}

void VUnmountAllArchives()
{
    Layer().archives.clear();
}

void VVisitArchiveNames(const std::function<void(std::string_view)>& visit)
{
    for (const auto& archive : Layer().archives)
        for (const VArchiveEntry& entry : archive->Entries())
            if (entry.kind != PakEntryKind::Hidden)
                visit(entry.name);
}

std::vector<std::string> VListArchiveNames()
{
    std::vector<std::string> names;
    // The views point at the archives' own names. Views into `names` would break when the vector
    // grows and moves its short strings. Names that differ only in case count as distinct.
    std::unordered_set<std::string_view> listed;
    VVisitArchiveNames([&](std::string_view name) {
        if (listed.insert(name).second)
            names.emplace_back(name);
    });
    return names;
}

std::unique_ptr<VStream> VOpenFile(std::string_view name, int bufferSize, bool archivesOnly)
{
    // A negative size asks for the whole file in memory. VReadFile comes back here with
    // kDefaultFileBuffer, which must therefore not be negative.
    if (bufferSize < 0) {
        auto bytes = VReadFile(name, archivesOnly);
        return bytes ? std::make_unique<VMemoryStream>(std::move(*bytes)) : nullptr;
    }
    auto stream = VOpenFileByName(name, bufferSize, archivesOnly);
    if (stream && !Layer().extractFolder.empty())
        CopyOut(*stream, name);
    return stream;
}

std::optional<Bytes> VReadFile(std::string_view name, bool archivesOnly)
{
    const auto stream = VOpenFile(name, kDefaultFileBuffer, archivesOnly);
    if (!stream)
        return std::nullopt;
    Bytes bytes = stream->ReadAll();
    // A stream over damaged data ends early without an error, so the length is what tells.
    if (std::ssize(bytes) == stream->Size())
        return bytes;
    Log("Cannot read %s: its data is cut short", name);
    return std::nullopt;
}

void VStartAccessLog(std::string_view path)
{
    Layer().accessLog = path;
    // The date and time are those at which this source was built, not those of the run.
    if (!path.empty())
        WriteWholeFile(path, AsBytes(FormatText("LogFile (%s %s)\n-------\n", __DATE__, __TIME__)));
}

void VSetExtractDirectory(std::string_view folder)
{
    Layer().extractFolder = folder;
}
