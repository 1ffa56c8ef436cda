// Profile files: "[section]" lines, each followed by "key=value" lines. Sections and keys ignore ASCII case, the blanks
// around keys and values do not count, and a value in matching quotes loses them. Lines before the first section, and
// lines of neither kind, belong to no value but are kept when the file is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The value, cut to `maxSize - 1` bytes; `fallback` when the file, the section or the key is missing.
std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback, size_t maxSize);

/// The value's leading decimal number (a sign allowed) or "0x" hexadecimal number; 0 for a value without one;
/// `fallback` when there is no value.
int32_t ReadProfileInt(const std::string& path, std::string_view section, std::string_view key, int32_t fallback);

/// Replaces the key's value, or adds the key at the end of its section, or the section at the end of the file, which is
/// made when it is missing. False, and nothing written, for a text that would break the file's lines (a control
/// character anywhere, "=" or a leading "[" in a key, "]" in a section), or when the file is there but cannot
/// be read, or cannot be written.
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);
