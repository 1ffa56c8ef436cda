// Looking after files without opening them: their size, their age, and getting rid of many at once. Paths are as in
// files.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// 0 if there is no such file.
uint64_t GetFileSizeByName(std::string_view path);

/// When the file was last written, to the minute, in the user's time zone and in Korean.
std::optional<std::string> FormatFileWriteTime(std::string_view path);

/// Of the files in the game folder itself. False if none matches.
bool DeleteMatchingFiles(std::string_view pattern);

/// A folder with everything in it. Links are removed, not followed. False if anything is left, or it was no folder.
bool DeleteTree(std::string_view folder);
