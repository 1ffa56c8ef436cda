/*
 * Gives a test its own folder on disk and removes it afterwards. TempGameFolder also redirects the
 * working folder and the configuration variable, which belong to the whole process, so two such
 * objects must end in the reverse order of their making.
 */
#include "support/common/temp_folder.h"

#include "platform/files.h"
#include "platform/settings.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kConfigurationVariable = "XDG_CONFIG_HOME";

} // namespace

TempFolder::TempFolder() : m_path(fs::temp_directory_path() / "zelvo-XXXXXX"), m_process(getpid())
{
    // mkdtemp replaces the six X characters in place, so m_path then holds the real name.
    if (!mkdtemp(m_path.data()))
        throw std::runtime_error("cannot make " + m_path);
}

TempFolder::~TempFolder()
{
    // The child of a death test leaves the folder to its parent.
    if (getpid() != m_process)
        return;
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string TempFolder::Write(std::string_view name, ByteSpan bytes) const
{
    const std::string path = Path(name);
    fs::create_directories(fs::path(path).parent_path());
    // The flush is part of the test, so a failure to write out the buffered bytes is noticed too.
    if (!(std::ofstream(path, std::ios::binary) << AsText(bytes) << std::flush))
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TempFolder::ReadText(std::string_view name) const
{
    return std::string(AsText(ReadWholeFile(Path(name)).value_or(Bytes())));
}

TempGameFolder::TempGameFolder() : m_oldWorkingFolder(WorkingFolder())
{
    if (const char* configuration = getenv(kConfigurationVariable))
        m_oldConfiguration = configuration;
    setenv(kConfigurationVariable, Path("config").c_str(), true);
    SetWorkingFolder(Path());
}

TempGameFolder::~TempGameFolder()
{
    setenv(kConfigurationVariable, m_oldConfiguration.c_str(), true);
    // The base class removes the folder after this body, so the process has to leave it first.
    SetWorkingFolder(m_oldWorkingFolder);
}

void TempGameFolder::WriteSettings(std::string_view text) const
{
    Write(Settings::kFileName, text);
    Settings::Reload();
}
