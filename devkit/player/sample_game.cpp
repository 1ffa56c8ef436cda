#include "devkit/player/sample_game.h"

#include "base/text.h"
#include "devkit/sample_content/sample_content.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/settings.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

/// The name under which the system opens an address in its browser.
constexpr std::string_view kUrlOpener = "xdg-open";
constexpr std::string_view kOpenedUrls = "opened_urls.txt";

bool InstallRegistry()
{
    const std::string store = VRegistryKey::StorePath();
    const std::optional<Bytes> values = ReadWholeFile(ZELVO_SAMPLE_REGISTRY);
    return values && MakeFolder(GetDirectoryPath(store)) && WriteWholeFile(store, *values);
}

/// A program of that name in `folder`/bin that appends its argument to the list of opened addresses.
bool InstallUrlRecorder(const std::string& folder)
{
    const std::filesystem::path bin = std::filesystem::path(folder) / "bin";
    const std::filesystem::path recorder = bin / kUrlOpener;
    const std::string script = FormatText("#!/bin/sh\nprintf '%%s\\n' \"$1\" >> '%s/%s'\n", folder, kOpenedUrls);
    std::error_code error;
    std::filesystem::create_directories(bin, error);
    if (error || !WriteWholeFile(recorder.string(), AsBytes(script)))
        return false;
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all, error);
    return !error;
}

} // namespace

SampleGame::Folder::Folder() : path(std::filesystem::temp_directory_path() / "zelvo-game-XXXXXX")
{
    if (!mkdtemp(path.data()))
        throw std::runtime_error("cannot make " + path);
}

SampleGame::Folder::~Folder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

SampleGame::SampleGame()
{
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    setenv("ALSOFT_DRIVERS", "null", true);
    setenv("XDG_CONFIG_HOME", m_folder.path.c_str(), true);
    if (const char* path = std::getenv("PATH"))
        m_oldPath = path;
    if (!InstallUrlRecorder(m_folder.path))
        throw std::runtime_error("cannot install the URL recorder in " + m_folder.path);
    setenv("PATH", (m_folder.path + "/bin:" + m_oldPath).c_str(), true);

    if (!InstallSampleContent(m_folder.path) || !SetWorkingFolder(m_folder.path) || !InstallRegistry() ||
        !WriteWholeFile(Settings::kFileName, AsBytes(m_server.ClientSettings())))
        throw std::runtime_error("cannot install the sample game in " + m_folder.path);
    Settings::Reload();

    m_player = std::make_unique<ScriptedPlayer>(m_clock, [this] { m_server.Poll(); });
}

SampleGame::~SampleGame()
{
    setenv("PATH", m_oldPath.c_str(), true);
}

std::vector<std::string> SampleGame::OpenedUrls() const
{
    std::vector<std::string> urls;
    std::ifstream file(m_folder.path + "/" + std::string(kOpenedUrls));
    // A line that the recorder is still writing is not yet an address.
    for (std::string line; std::getline(file, line);)
        if (!file.eof())
            urls.push_back(line);
    return urls;
}

std::vector<std::string> SampleGame::WaitForOpenedUrls(size_t count) const
{
    // The recorder runs on its own, as the system's browser would: as long as a loaded machine may take to start it.
    constexpr auto kPatience = std::chrono::seconds(60);
    constexpr auto kPoll = std::chrono::milliseconds(5);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::vector<std::string> urls = OpenedUrls();
    while (urls.size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPoll);
        urls = OpenedUrls();
    }
    return urls;
}
