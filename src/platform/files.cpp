/*
 * Turns the game's paths into the system's spelling and does the file work on them. Nearly every
 * function that takes a path passes it through `ResolvePath` first, which searches folders only
 * when the path does not exist as given. Reading and writing go through `InputFile` and
 * `OutputFile`, which own their descriptors and share `Transfer` for calls that do only part of
 * the work. An `OutputFile` needs its `Commit` after the last write, or its destructor throws the
 * new content away.
 */
#include "platform/files.h"

#include "base/encoding.h"
#include "base/text.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// Everybody may read and write, less the user's umask.
constexpr mode_t kNewFileMode = 0666;

bool Exists(const std::string& systemPath)
{
    return access(systemPath.c_str(), F_OK) == 0;
}

fs::file_type TypeOf(const fs::path& systemPath)
{
    // Follows links, so a link counts as what it points to. On an error the type is none of those
    // asked for here.
    std::error_code ignored;
    return fs::status(systemPath, ignored).type();
}

/// In ascending order, ignoring case.
std::vector<std::string> NamesIn(const std::string& systemFolder)
{
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened gives the end iterator at once, and so an empty list.
    // `increment` is called by hand because `++` would throw on an error.
    for (fs::directory_iterator entry(systemFolder.empty() ? "." : systemFolder, error), end; entry != end;
         entry.increment(error))
        names.push_back(entry->path().filename());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = CompareNoCase(a, b);
        // Names that differ only in case are put in byte order, "A.txt" before "a.txt", so the
        // result does not depend on the order in which the system lists them.
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

/// `folder` is empty or ends with a slash.
std::string SpellingIn(const std::string& folder, std::string_view name)
{
    // An exact match wins over other spellings. Otherwise the first match in sorted order is
    // taken, and the folder is read only in this case.
    if (!Exists(folder + std::string(name))) {
        for (const std::string& candidate : NamesIn(folder)) {
            if (EqualsNoCase(candidate, name))
                return candidate;
        }
    }
    return std::string(name);
}

std::vector<std::string> ListOfType(std::string_view folder, std::string_view pattern, fs::file_type type)
{
    const std::string systemFolder = ResolvePath(folder);
    const std::string glob(pattern);
    std::vector<std::string> names = NamesIn(systemFolder);
    std::erase_if(names, [&](const std::string& name) {
        // The pattern comes first, so the system is asked for the type of matching names only.
        return fnmatch(glob.c_str(), name.c_str(), FNM_CASEFOLD) != 0 || TypeOf(fs::path(systemFolder) / name) != type;
    });
    return names;
}

/// Repeats `pread` or `pwrite` until all is done or it gives up. Returns how much was done.
template <class Call, class Byte>
size_t Transfer(Call call, int descriptor, uint64_t offset, std::span<Byte> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // The offset is passed with each call and the descriptor's own position is not used, which
        // lets threads share it. If 10 bytes are wanted at 100 and 4 arrive, the next call asks
        // for 6 at 104.
        const ssize_t count = call(descriptor, bytes.data() + done, bytes.size() - done, offset + done);
        if (count > 0)
            done += count;
        else if (count == 0 || errno != EINTR)
            break;
    }
    return done;
}

} // namespace

std::string ResolvePath(std::string_view path)
{
    std::string given = GuessToUtf8(path);
    // Done before the first look at the disk, where a backslash would be an ordinary character of
    // a name.
    std::replace(given.begin(), given.end(), '\\', '/');
    if (Exists(given))
        return given;

    std::string resolved;
    // Each component is looked up in the folder resolved so far: for "Data/Map.txt", "Data" may
    // become "data/", and "Map.txt" is then sought in there. An empty component adds just its
    // slash, which keeps the leading one of an absolute path.
    for (const std::string_view name : SplitText(given, "/"))
        resolved += (name.empty() ? "" : SpellingIn(resolved, name)) + '/';
    if (!resolved.empty())
        resolved.pop_back();
    return resolved;
}

bool LeavesItsFolder(std::string_view path)
{
    const std::vector<std::string_view> components = SplitText(path, "/\\");
    // An empty first component means a leading slash. Any ".." counts, so "a/../b" is refused
    // although it ends up inside; a name such as "..a" is not.
    return components.empty() || components[0].empty() || std::ranges::count(components, "..") > 0;
}

bool FileExists(std::string_view path)
{
    return TypeOf(ResolvePath(path)) == fs::file_type::regular;
}

bool FolderExists(std::string_view path)
{
    return TypeOf(ResolvePath(path)) == fs::file_type::directory;
}

bool MakeFolder(std::string_view path)
{
    std::error_code ignored;
    fs::create_directories(ResolvePath(path), ignored);
    // `create_directories` also answers false when the folder was there already, so its result
    // does not decide.
    return FolderExists(path);
}

bool RemoveFile(std::string_view path)
{
    return unlink(ResolvePath(path).c_str()) == 0;
}

std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern)
{
    return ListOfType(folder, pattern, fs::file_type::regular);
}

std::vector<std::string> ListFolders(std::string_view folder)
{
    return ListOfType(folder, "*", fs::file_type::directory);
}

std::optional<Bytes> ReadWholeFile(std::string_view path)
{
    const std::unique_ptr<InputFile> file = InputFile::Open(path);
    if (!file)
        return std::nullopt;
    Bytes bytes(file->Size());
    // The size dates from the opening. A file that has shrunk since then gives fewer bytes and
    // counts as unreadable.
    if (file->ReadAt(0, bytes) != bytes.size())
        return std::nullopt;
    return bytes;
}

bool WriteWholeFile(std::string_view path, ByteSpan bytes)
{
    const std::unique_ptr<OutputFile> file = OutputFile::Create(path);
    return file && file->Write(bytes) && file->Commit();
}

bool AppendToFile(std::string_view path, ByteSpan bytes)
{
    const int descriptor = open(ResolvePath(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, kNewFileMode);
    if (descriptor < 0)
        return false;
    // One call with `O_APPEND`, so the system picks the end of the file at the moment of writing.
    // A short write is a failure.
    const bool written = write(descriptor, bytes.data(), bytes.size()) == std::ssize(bytes);
    // `close` stands first so that it also runs after a failed write.
    return close(descriptor) == 0 && written;
}

std::string ProgramFolder()
{
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path();
}

std::string WorkingFolder()
{
    std::error_code ignored;
    return fs::current_path(ignored);
}

bool SetWorkingFolder(std::string_view path)
{
    return chdir(ResolvePath(path).c_str()) == 0;
}

std::unique_ptr<InputFile> InputFile::Open(std::string_view path)
{
    // Without O_NONBLOCK, opening a named pipe would wait for its writer.
    const int descriptor = open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return nullptr;
    struct stat status = {};
    const bool regular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    // Made before the check is acted on, so that its destructor closes the descriptor of a folder
    // or pipe as well.
    std::unique_ptr<InputFile> file(new InputFile(descriptor, status.st_size));
    return regular ? std::move(file) : nullptr;
}

InputFile::~InputFile()
{
    close(m_descriptor);
}

size_t InputFile::ReadAt(uint64_t offset, std::span<uint8_t> destination) const
{
    return Transfer(pread, m_descriptor, offset, destination);
}

std::unique_ptr<OutputFile> OutputFile::Create(std::string_view path)
{
    static std::atomic<unsigned> serial = 0;
    std::string finalPath = ResolvePath(path);
    // The process number and the serial keep writers of the same file apart: "a.txt" may become
    // "a.txt.4711-0.tmp". It lies in the same folder because `rename` cannot cross file systems.
    std::string temporaryPath = finalPath + '.' + std::to_string(getpid()) + '-' + std::to_string(serial++) + ".tmp";
    const int descriptor = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (descriptor < 0)
        return nullptr;
    return std::unique_ptr<OutputFile>(new OutputFile(descriptor, std::move(finalPath), std::move(temporaryPath)));
}

OutputFile::OutputFile(int descriptor, std::string path, std::string temporaryPath)
    : m_descriptor(descriptor), m_path(std::move(path)), m_temporaryPath(std::move(temporaryPath))
{
}

OutputFile::~OutputFile()
{
    close(m_descriptor);
    // After a successful `Commit` the temporary name is gone and this finds nothing to remove.
    unlink(m_temporaryPath.c_str());
}

bool OutputFile::WriteAt(uint64_t offset, ByteSpan bytes)
{
    // One failure is remembered: later writes are skipped and `Commit` refuses.
    m_failed = m_failed || Transfer(pwrite, m_descriptor, offset, bytes) != bytes.size();
    // The furthest end written so far, which is where `Write` goes on. After 100 bytes, writing 8
    // at offset 0 leaves it at 100.
    m_size = std::max(m_size, offset + bytes.size());
    return !m_failed;
}

bool OutputFile::Commit()
{
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // a file without its content. `rename` replaces the old file in one step.
    return !m_failed && fdatasync(m_descriptor) == 0 && rename(m_temporaryPath.c_str(), m_path.c_str()) == 0;
}
