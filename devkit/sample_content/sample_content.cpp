#include "devkit/sample_content/sample_content.h"

#include "base/format.h"
#include "platform/files.h"

#include <algorithm>

std::string_view SampleContentFolder()
{
    return ZELVO_SAMPLE_CONTENT;
}

bool InstallSampleContent(std::string_view gameFolder)
{
    const auto copy = [&](const std::string& name) {
        const auto bytes = ReadWholeFile(FormatText("%s/%s", SampleContentFolder(), name));
        return bytes && WriteWholeFile(FormatText("%s/%s", gameFolder, name), *bytes);
    };
    const std::vector<std::string> names = ListFiles(SampleContentFolder());
    return !names.empty() && MakeFolder(gameFolder) && std::ranges::all_of(names, copy);
}
