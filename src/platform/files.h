// Files and folders on the user's machine. In every path either slash separates folders, names are matched without
// regard to ASCII case, and a relative path starts at the game folder (the working folder).
#pragma once

#include "base/bytes.h"

#include <memory>
#include <optional>
#include <string>

/// The path as the system spells it. Components that do not exist stay as they were given.
std::string ResolvePath(std::string_view path);
/// Whether a relative path that came from outside reaches beyond its folder: it is empty or absolute, or climbs with
/// "..".
bool LeavesItsFolder(std::string_view path);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

/// Makes the missing folders above it too. True if it exists afterwards.
bool MakeFolder(std::string_view path);
bool RemoveFile(std::string_view path);

/// The names of the files in a folder that match a pattern with '*' and '?', in ascending order, ignoring case.
std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern = "*");
std::vector<std::string> ListFolders(std::string_view folder);

std::optional<Bytes> ReadWholeFile(std::string_view path);
/// All or nothing, as `OutputFile` does it.
bool WriteWholeFile(std::string_view path, ByteSpan bytes);
/// Adds to the end of a file, making it if need be.
bool AppendToFile(std::string_view path, ByteSpan bytes);

/// The folder that holds the running program.
std::string ProgramFolder();
std::string WorkingFolder();
bool SetWorkingFolder(std::string_view path);

/// A file open for reading. Several threads may read it at once.
class InputFile {
public:
    /// Null unless it is a readable, regular file.
    static std::unique_ptr<InputFile> Open(std::string_view path);

    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    uint64_t Size() const { return m_size; }
    /// Returns how many bytes it got: fewer only at the end or on an error.
    size_t ReadAt(uint64_t offset, std::span<uint8_t> destination) const;

private:
    InputFile(int descriptor, uint64_t size) : m_descriptor(descriptor), m_size(size) {}

    int m_descriptor;
    uint64_t m_size;
};

/// A file being written under a temporary name. It takes the place of the old one at `Commit`; without that, or after
/// any failed write, the old file stays whole and nothing is left behind.
class OutputFile {
public:
    /// Null if the file cannot be made. Its folder must exist.
    static std::unique_ptr<OutputFile> Create(std::string_view path);

    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    bool Write(ByteSpan bytes) { return WriteAt(m_size, bytes); }
    bool WriteAt(uint64_t offset, ByteSpan bytes);
    bool Commit();

    uint64_t Size() const { return m_size; }

private:
    OutputFile(int descriptor, std::string path, std::string temporaryPath);

    int m_descriptor;
    std::string m_path;
    std::string m_temporaryPath;
    uint64_t m_size = 0;
    bool m_failed = false;
};
