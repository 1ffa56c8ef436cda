// zelvo-walk DIR: walks through the sample game and saves a picture of each screen into DIR, holding each against what
// it must show. zelvo-walk --without-pictures: the same walk in a game that draws nothing, which takes a fraction of
// the time; it checks all but the pictures.
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "engine/core/files/missing_files.h"
#include "engine/core/text/local_text.h"
#include "platform/files.h"
#include "platform/log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

/// The sample course leaves these out on purpose, to show that a round goes on without them.
constexpr std::string_view kLeftOutOnPurpose[] = {"meadow_statue.pet", "icegrass07_03.dds"};

/// Logs what a finished game may not leave behind, and counts it.
size_t CountFlaws(const LogRecorder& log, const StandInServer& server)
{
    for (const std::string& text : UntranslatedTexts())
        Log("Untranslated text: %s", text);
    const std::vector<std::string> missing = MissingFiles();
    const auto unexpected = std::count_if(missing.begin(), missing.end(), [](const std::string& name) {
        return std::find(std::begin(kLeftOutOnPurpose), std::end(kLeftOutOnPurpose), name) ==
               std::end(kLeftOutOnPurpose);
    });
    return static_cast<size_t>(unexpected) + UntranslatedTexts().size() + log.Count("unhandled packet") +
           log.Count("short packet") + server.IgnoredRequests();
}

/// Without a folder, in a game that draws nothing.
bool WalkThrough(const std::string& folder)
{
    const std::string stuckPicture = folder + "/stuck.png";
    if (!folder.empty())
        RemoveFile(stuckPicture);

    const LogRecorder log(LogRecorder::Echo::Yes);
    SampleGame game{ServerPlace::InProcess, folder.empty() ? GameVideo::DrawsNothing : GameVideo::Drawn};
    Walk walk(game.Player(), folder, &game.Server());
    try {
        walk.Everywhere();
    } catch (const std::exception&) {
        if (!folder.empty())
            game.Player().SavePng(stuckPicture);
        throw;
    }
    if (!folder.empty())
        std::printf("Saved %zu pictures in %s\n", walk.PictureCount(), folder.c_str());

    const size_t flaws = CountFlaws(log, game.Server()) + walk.LayoutFaultCount();
    if (flaws > 0)
        Log("The walk reached its end, but with %d of the flaws that are logged above.", flaws);
    return flaws == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view argument = argc == 2 ? argv[1] : "";
    const bool withoutPictures = argument == "--without-pictures";
    if (argument.empty() || (!withoutPictures && !MakeFolder(argv[1]))) {
        Log("usage: zelvo-walk DIR, where DIR is a folder that can be written, or zelvo-walk --without-pictures");
        return EXIT_FAILURE;
    }
    try {
        const std::string folder = withoutPictures ? "" : std::filesystem::absolute(argv[1]).string();
        return WalkThrough(folder) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        Log("The walk failed: %s", failure.what());
        return EXIT_FAILURE;
    }
}
