// What an operator sets: "zelvo.ini" in the game folder, in lines of `key = value`. The code that uses a key names its
// default, and docs/settings.md lists them all.
#pragma once

#include "base/crypto/xtea.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Settings {

constexpr std::string_view kFileName = "zelvo.ini";

/// The file is read on first use, and again when the game folder has changed. A damaged one gives the defaults.
std::string Get(std::string_view key, std::string_view fallback);
int GetInt(std::string_view key, int fallback);
/// As many hexadecimal numbers as the fallback has, with blanks between them and none above `largest`. Any other value
/// gives the whole fallback and a log line.
std::vector<uint32_t> GetHexWords(std::string_view key, std::span<const uint32_t> fallback,
                                  uint32_t largest = UINT32_MAX);
/// Four hexadecimal words, as GetHexWords reads them.
XteaKey GetKey(std::string_view key, const XteaKey& fallback);

/// Reads the file again.
void Reload();

} // namespace Settings
