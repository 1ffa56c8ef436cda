// The sample content as the build has made it.
#pragma once

#include <string_view>

/// Holds the archive, the translation files and the splash picture.
std::string_view SampleContentFolder();

/// Copies all of it into a game folder, which is made if need be.
bool InstallSampleContent(std::string_view gameFolder);
