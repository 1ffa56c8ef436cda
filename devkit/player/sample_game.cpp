#include "devkit/player/sample_game.h"

#include "base/text.h"
#include "devkit/sample_content/sample_content.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/settings.h"

#include <cstdlib>
#include <filesystem>

namespace {

bool InstallRegistry()
{
    const std::string store = VRegistryKey::StorePath();
    const std::optional<Bytes> values = ReadWholeFile(ZELVO_SAMPLE_REGISTRY);
    return values && MakeFolder(GetDirectoryPath(store)) && WriteWholeFile(store, *values);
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

    if (!InstallSampleContent(m_folder.path) || !SetWorkingFolder(m_folder.path) || !InstallRegistry() ||
        !WriteWholeFile(Settings::kFileName, AsBytes(m_server.ClientSettings())))
        throw std::runtime_error("cannot install the sample game in " + m_folder.path);
    Settings::Reload();

    m_player = std::make_unique<ScriptedPlayer>(m_clock, [this] { m_server.Poll(); });
}

SampleGame::~SampleGame() = default;
