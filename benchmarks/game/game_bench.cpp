// The whole program against one that only opens a window and shows a cleared frame, each as a process of its own.
#include "base/format.h"
#include "benchmarks/support/in_turn.h"
#include "benchmarks/support/targets.h"
#include "platform/files.h"
#include "support/common/temp_folder.h"
#include "task/task.h"
#include "ui/wnd.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

/// Each run of the game is paired with one of the bare window, in turn, so that the machine's load falls on both.
constexpr int kStartPairs = 9;
/// Runs of each program whose peak memory is measured.
constexpr int kPeakRuns = 5;
/// Longer than any start, however loaded the machine.
constexpr int kPatienceMs = 60'000;
/// What a player types into the log-in form as soon as there is a frame, again after every frame; Enter follows.
constexpr const char* kTypedPassword = "x";
/// What the player sees animate, one after the other, before the log-in form takes keys: the loading gauge held at
/// full after the lobby's last actor, then the form zooming open. The page's own fade-in runs beside the zoom and
/// holds up no key.
constexpr double kGaugeHoldMs = kPauseAfterLoadingMs;
constexpr double kFormZoomMs = kOpeningZoomSeconds * 1000;

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// A socket on loopback in the log-in server's place; the game's first call on it is a typed log-in.
class LoginListener {
public:
    LoginListener() : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_socket, 1) != 0 ||
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("cannot listen on loopback");
        m_port = ntohs(address.sin_port);
    }
    ~LoginListener() { close(m_socket); }
    LoginListener(const LoginListener&) = delete;
    LoginListener& operator=(const LoginListener&) = delete;

    int Port() const { return m_port; }

    /// The time of the call, or nothing when none came.
    std::optional<double> WaitForCall() const
    {
        pollfd waiting{.fd = m_socket, .events = POLLIN};
        if (poll(&waiting, 1, kPatienceMs) != 1)
            return std::nullopt;
        const double calledMs = NowMs();
        close(accept(m_socket, nullptr, nullptr));
        return calledMs;
    }

private:
    int m_socket;
    int m_port = 0;
};

/// The built content with settings that lead to the listener, for a player whose name the game remembers.
class GameFolder {
public:
    GameFolder()
    {
        namespace fs = std::filesystem;
        for (const auto& file : fs::directory_iterator(fs::path(ProgramFolder()).parent_path() / "content"))
            fs::copy_file(file.path(), fs::path(m_folder.Path()) / file.path().filename());
        m_folder.Write("zelvo.ini", FormatText("login_host = 127.0.0.1\nlogin_port = %d\nlogin_port2 = %d\n",
                                               m_login.Port(), m_login.Port()));
        m_folder.Write("config/zelvo/registry.ini", R"(HKEY_LOCAL_MACHINE\Software\Drovic\Zelvo\Ver = 2.15a
HKEY_LOCAL_MACHINE\Software\Drovic\Zelvo\Option\vWindowMode = 1
HKEY_LOCAL_MACHINE\Software\Drovic\Zelvo\Option\gLastLoginID = robin
)");
    }

    const std::string& Path() const { return m_folder.Path(); }
    const LoginListener& Login() const { return m_login; }

private:
    TempFolder m_folder;
    LoginListener m_login;
};

struct Start {
    double firstFrameMs = 0;
    std::optional<double> loginCallMs;
};

/// Runs a program in a folder of its own until its first frame or, for one that is typed at, until it logs in.
std::optional<Start> RunToFirstFrame(const char* name, const std::string& folder, const LoginListener* typedAt)
{
    int probe[2];
    if (pipe2(probe, O_CLOEXEC) != 0)
        return std::nullopt;
    const std::string path = ProgramFolder() + '/' + name;
    const double startMs = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(probe[1], STDERR_FILENO + 1);
        setenv("LD_PRELOAD", (ProgramFolder() + "/frame_probe.so").c_str(), true);
        setenv("FRAME_PROBE", typedAt ? "type" : "first", true);
        setenv("FRAME_PROBE_FD", std::to_string(STDERR_FILENO + 1).c_str(), true);
        if (typedAt)
            setenv("FRAME_PROBE_TEXT", kTypedPassword, true);
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), true);
        // The game's linked programs and the driver's compiled code are kept here, from a first start that fills
        // them on, as on a player's machine and apart from every other program run here.
        setenv("XDG_CACHE_HOME", (folder + "/cache").c_str(), true);
        setenv("TMPDIR", folder.c_str(), true);
        unsetenv("XDG_RUNTIME_DIR"); // The lock that lets only one game run at a time stays in the folder.
        if (chdir(folder.c_str()) == 0)
            execl(path.c_str(), name, nullptr);
        _exit(EXIT_FAILURE);
    }
    close(probe[1]);
    int64_t shownNs = 0;
    pollfd waiting{.fd = probe[0], .events = POLLIN};
    const bool shown =
        poll(&waiting, 1, kPatienceMs) == 1 && read(probe[0], &shownNs, sizeof shownNs) == sizeof shownNs;
    close(probe[0]);

    Start start{.firstFrameMs = static_cast<double>(shownNs) / 1e6 - startMs};
    if (typedAt && shown) {
        if (const std::optional<double> calledMs = typedAt->WaitForCall())
            start.loginCallMs = *calledMs - startMs;
    }
    if (typedAt || !shown)
        kill(child, SIGKILL); // One that is stuck before its first frame ends too.
    int status = 0;
    waitpid(child, &status, 0);
    const bool ended = typedAt ? start.loginCallMs.has_value() : WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return shown && ended ? std::optional(start) : std::nullopt;
}

void StartsInTurn(benchmark::State& state)
{
    const GameFolder game;
    const TempFolder bareFolder;
    std::vector<double> bareMs, gameMs, loginMs;
    for (auto _ : state) {
        for (int pair = 0; pair < kStartPairs; ++pair) {
            const std::optional<Start> bare = RunToFirstFrame("bare_window", bareFolder.Path(), nullptr);
            const std::optional<Start> shown = RunToFirstFrame("zelvo", game.Path(), nullptr);
            const std::optional<Start> typed = RunToFirstFrame("zelvo", game.Path(), &game.Login());
            if (!bare || !shown || !typed) {
                state.SkipWithError("a program did not reach its first frame, or the game took no log-in");
                return;
            }
            bareMs.push_back(bare->firstFrameMs);
            gameMs.push_back(shown->firstFrameMs);
            loginMs.push_back(*typed->loginCallMs);
        }
    }
    const double bare = Median(bareMs);
    const double budget = kGaugeHoldMs + kFormZoomMs + 3 * bare;
    state.counters["bareFirstFrameMs"] = bare;
    state.counters["budgetGaugeHoldMs"] = kGaugeHoldMs;
    state.counters["budgetFormZoomMs"] = kFormZoomMs;
    state.counters["budgetThreeBareFramesMs"] = 3 * bare;
    state.counters["gameFirstFrameMs"] = Median(gameMs);
    state.counters["loginTakesKeysMs"] = Median(loginMs);
    state.counters["keysBudgetMs"] = budget;
    state.counters["firstFrameRatio"] = Median(gameMs) / bare;
    state.counters["keysShareOfBudget"] = Median(loginMs) / budget;
}
BENCHMARK(StartsInTurn)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

/// The highest resident memory of a run to its end, as the median of runs in turn. The runs share a store of linked
/// programs that starts empty, so the first run is a first start's; it is reported beside the median.
void PeakMemory(benchmark::State& state, const char* name)
{
    const TempFolder leftovers;
    const TempFolder cache;
    const std::string path = ProgramFolder() + '/' + name;
    std::vector<double> peaks;
    for (auto _ : state) {
        for (int run = 0; run < kPeakRuns; ++run) {
            const pid_t child = fork();
            if (child == 0) {
                setenv("TMPDIR", leftovers.Path().c_str(), true);
                setenv("XDG_CACHE_HOME", cache.Path().c_str(), true);
                execl(path.c_str(), name, nullptr);
                _exit(EXIT_FAILURE);
            }
            int status = 0;
            rusage usage{};
            if (wait4(child, &status, 0, &usage) != child || status != 0) {
                state.SkipWithError("the program failed");
                return;
            }
            peaks.push_back(static_cast<double>(usage.ru_maxrss) / 1024);
        }
    }
    state.counters["firstRunMegabytes"] = peaks.front();
    state.counters["peakMegabytes"] = Median(peaks);
}
BENCHMARK_CAPTURE(PeakMemory, BareWindow, "bare_window")->Iterations(1)->Repetitions(1);
BENCHMARK_CAPTURE(PeakMemory, ToGameRoom, "sample_run")->Iterations(1)->Repetitions(1);
BENCHMARK_CAPTURE(PeakMemory, HoleOne, "round_run")->Iterations(1)->Repetitions(1);

COUNTER_TARGET("the game's first frame against a bare window's, medians in turn", "StartsInTurn", "firstFrameRatio",
               2.0);
COUNTER_TARGET("the log-in form taking keys, as a share of the gauge's hold, the form's zoom and 3 bare windows",
               "StartsInTurn", "keysShareOfBudget", 1);
// A first start, as after installing, compiles every program that it draws with; the later ones take them from the
// store.
SPEED_TARGET("peak memory in the game room against a bare window, at a first start", "PeakMemory/ToGameRoom",
             "PeakMemory/BareWindow", "firstRunMegabytes", 1.8);
SPEED_TARGET("peak memory of a round's first hole with the guest against a bare window, at a first start",
             "PeakMemory/HoleOne", "PeakMemory/BareWindow", "firstRunMegabytes", 2.0);
SPEED_TARGET("peak memory in the game room against a bare window, with the programs stored", "PeakMemory/ToGameRoom",
             "PeakMemory/BareWindow", "peakMegabytes", 1.6);
SPEED_TARGET("peak memory of a round's first hole with the guest against a bare window, with the programs stored",
             "PeakMemory/HoleOne", "PeakMemory/BareWindow", "peakMegabytes", 1.8);

} // namespace
