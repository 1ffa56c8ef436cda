// What an operator sets: "zelvo.ini" in the game folder, in lines of `key = value`. The code that uses a key names its
// default, and the README lists them all.
#pragma once

#include "base/crypto/xtea.h"

#include <string>
#include <string_view>

namespace Settings {

constexpr std::string_view kFileName = "zelvo.ini";

/// The file is read on first use, and again when the game folder has changed. A damaged one gives the defaults.
std::string Get(std::string_view key, std::string_view fallback);
int GetInt(std::string_view key, int fallback);
/// Four hexadecimal words with blanks between them.
XteaKey GetKey(std::string_view key, const XteaKey& fallback);

/// Reads the file again.
void Reload();

} // namespace Settings
