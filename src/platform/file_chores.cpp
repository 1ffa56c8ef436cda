/*
 * Small jobs on files by name, built on the path rules and listings of files.h. Failures come back
 * as return values.
 */
#include "platform/file_chores.h"

#include "base/encoding.h"
#include "platform/files.h"

#include <ctime>
#include <filesystem>
#include <sys/stat.h>

uint64_t GetFileSizeByName(std::string_view path)
{
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(ResolvePath(path), error);
    // On an error `file_size` gives the largest number, not 0.
    return error ? 0 : size;
}

std::optional<std::string> FormatFileWriteTime(std::string_view path)
{
    struct stat status = {};
    tm written{};
    if (stat(ResolvePath(path).c_str(), &status) != 0 || !localtime_r(&status.st_mtime, &written))
        return std::nullopt;
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, "%Y년%m월%d일 %H시%M분"_ko, &written));
}

bool DeleteMatchingFiles(std::string_view pattern)
{
    const std::vector<std::string> names = ListFiles(".", pattern);
    // The names come without a folder, which suits "." alone: `RemoveFile` looks them up from the
    // working folder.
    for (const std::string& name : names)
        RemoveFile(name);
    return !names.empty();
}

bool DeleteTree(std::string_view folder)
{
    // `remove_all` would delete a plain file too.
    if (!FolderExists(folder))
        return false;
    std::error_code error;
    std::filesystem::remove_all(ResolvePath(folder), error);
    return !error;
}
