// The game carries on without nearly any file, so this is how a run shows that its content was complete.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Logs the name, the first time only.
void NoteMissingFile(std::string_view name);
/// The names noted so far, in the order of their first miss.
std::vector<std::string> MissingFiles();
void ForgetMissingFiles();
