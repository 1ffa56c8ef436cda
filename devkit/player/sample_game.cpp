#include "devkit/player/sample_game.h"

#include "base/text.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/text/local_text.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "support/device/window_video_stand_in.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

/// All of `bytes`, or false once the other end is gone.
bool SendAll(int socket, const void* bytes, size_t size)
{
    for (auto* at = static_cast<const char*>(bytes); size > 0;) {
        const ssize_t sent = send(socket, at, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        at += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool ReceiveAll(int socket, void* bytes, size_t size)
{
    for (auto* at = static_cast<char*>(bytes); size > 0;) {
        const ssize_t received = recv(socket, at, size, 0);
        if (received <= 0)
            return false;
        at += received;
        size -= static_cast<size_t>(received);
    }
    return true;
}

} // namespace

GameVideo VideoForTestPictures()
{
    return std::getenv("SCENE_PICTURES") ? GameVideo::Drawn : GameVideo::DrawsNothing;
}

/// The stand-in server in a child process, polled in step with the client: before each of the client's frames it is
/// told the game's time and answers once it has served all that has arrived. It ends when the client's end of their
/// line closes, however the client ends.
class SampleGame::ServerProcess {
public:
    /// Made before the client, while this process has no threads to lose in the child.
    explicit ServerProcess(ManualClock& clock)
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            throw std::runtime_error("cannot make a line to the server's process");
        m_child = fork();
        if (m_child < 0)
            throw std::runtime_error("cannot start the server's process");
        if (m_child == 0) {
            close(ends[0]);
            Serve(ends[1], clock);
        }
        close(ends[1]);
        m_line = ends[0];

        uint32_t size = 0;
        const bool told = ReceiveAll(m_line, &size, sizeof size) && size > 0;
        m_settings.resize(told ? size : 0);
        if (!told || !ReceiveAll(m_line, m_settings.data(), size)) {
            End();
            throw std::runtime_error("the stand-in server did not start");
        }
    }

    ~ServerProcess() { End(); }

    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const std::string& ClientSettings() const { return m_settings; }

    void Poll()
    {
        const uint32_t nowMs = Clock::NowMs();
        char done = 0;
        if (!SendAll(m_line, &nowMs, sizeof nowMs) || !ReceiveAll(m_line, &done, sizeof done))
            throw std::runtime_error("the stand-in server has ended");
    }

private:
    void End() const
    {
        close(m_line);
        waitpid(m_child, nullptr, 0);
    }

    /// The child's whole life. Its clock is the parent's manual clock as it was at the fork, moved on to each time that
    /// it is told. An empty settings text tells the parent that the server could not start.
    [[noreturn]] static void Serve(int line, ManualClock& clock)
    {
        std::unique_ptr<StandInServer> server;
        try {
            server = std::make_unique<StandInServer>();
        } catch (const std::exception& fault) {
            std::fprintf(stderr, "%s\n", fault.what());
        }
        const std::string settings = server ? server->ClientSettings() : std::string();
        const auto size = static_cast<uint32_t>(settings.size());
        bool talking = SendAll(line, &size, sizeof size) && SendAll(line, settings.data(), size);
        for (uint32_t nowMs = 0; talking && server && ReceiveAll(line, &nowMs, sizeof nowMs);) {
            clock.Advance(nowMs - Clock::NowMs());
            server->Poll();
            const char done = 1;
            talking = SendAll(line, &done, sizeof done);
        }
        _exit(server ? EXIT_SUCCESS : EXIT_FAILURE);
    }

    pid_t m_child = -1;
    int m_line = -1;
    std::string m_settings;
};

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

SampleGame::SampleGame(ServerPlace place, GameVideo video)
{
    if (place == ServerPlace::OwnProcess)
        m_serverProcess = std::make_unique<ServerProcess>(m_clock);
    else
        m_server = std::make_unique<StandInServer>();

    setenv("SDL_VIDEODRIVER", "offscreen", true);
    setenv("ALSOFT_DRIVERS", "null", true);
    setenv("XDG_CONFIG_HOME", m_folder.path.c_str(), true);
    if (const char* path = std::getenv("PATH"))
        m_oldPath = path;
    if (!InstallUrlRecorder(m_folder.path))
        throw std::runtime_error("cannot install the URL recorder in " + m_folder.path);
    setenv("PATH", (m_folder.path + "/bin:" + m_oldPath).c_str(), true);

    if (!InstallSampleContent(m_folder.path) || !SetWorkingFolder(m_folder.path) || !InstallRegistry() ||
        !WriteWholeFile(Settings::kFileName,
                        AsBytes(m_server ? m_server->ClientSettings() : m_serverProcess->ClientSettings())))
        throw std::runtime_error("cannot install the sample game in " + m_folder.path);
    Settings::Reload();
    // What an earlier game of this process missed is not this one's.
    ForgetUntranslatedTexts();

    VideoStandIn standIn;
    if (video == GameVideo::DrawsNothing)
        standIn = [](VVideoDevice& window) { return std::make_unique<WindowVideoStandIn>(window); };
    m_player = std::make_unique<ScriptedPlayer>(
        m_clock,
        [this] {
            if (m_server)
                m_server->Poll();
            else
                m_serverProcess->Poll();
        },
        standIn);
}

SampleGame::~SampleGame()
{
    setenv("PATH", m_oldPath.c_str(), true);
}

void SampleGame::EndAtOnce(int status)
{
    std::error_code ignored;
    std::filesystem::remove_all(m_folder.path, ignored);
    std::_Exit(status);
}

StandInServer& SampleGame::Server()
{
    if (!m_server)
        throw std::logic_error("the stand-in server runs in a process of its own");
    return *m_server;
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
