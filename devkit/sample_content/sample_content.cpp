/*
 * Copies the files listed in the build's sample folder into a game folder and reports whether
 * every copy succeeded.
 */
#include "devkit/sample_content/sample_content.h"

#include "base/format.h"
#include "platform/files.h"

#include <algorithm>
#include <filesystem>

std::string_view SampleContentFolder()
{
    return ZELVO_SAMPLE_CONTENT;
}

bool InstallSampleContent(std::string_view gameFolder)
{
    const auto copy = [&](const std::string& name) {
        std::error_code error;
        return std::filesystem::copy_file(FormatText("%s/%s", SampleContentFolder(), name),
                                          FormatText("%s/%s", gameFolder, name),
                                          std::filesystem::copy_options::overwrite_existing, error);
    };
    const std::vector<std::string> names = ListFiles(SampleContentFolder());
    // An empty listing counts as failure. The folder has to exist before the first copy, and
    // all_of stops at the first file that fails, leaving the earlier copies in place.
    return !names.empty() && MakeFolder(gameFolder) && std::ranges::all_of(names, copy);
}
