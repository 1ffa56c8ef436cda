// Starting other programs. No shell is involved, so an argument reaches the program exactly as it is given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Starts a program and does not wait for it; it lives on when the game ends. A path without a slash is looked up in
/// the search path. False when the program could not be started.
bool SpawnDetached(std::string_view path, const std::vector<std::string>& arguments = {});

/// Shows a web page in the user's browser. Anything but an http or https address is refused.
bool OpenUrl(std::string_view url);
