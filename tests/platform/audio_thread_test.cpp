#include "platform/audio.h"
#include "support/common/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr size_t kSpareStackSize = 512 * 1024;

std::atomic<size_t> spareStackInUse = 0;
std::atomic<bool> answered = false;

/// Tells the size of the alternate signal stack on which it runs, or 0 if it runs on the thread's own.
void NoteTheStack(int)
{
    stack_t stack{};
    sigaltstack(nullptr, &stack);
    spareStackInUse = stack.ss_flags & SS_ONSTACK ? stack.ss_size : 0;
    answered = true;
}

std::optional<pid_t> ThreadNamed(std::string_view name)
{
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string comm;
        std::getline(std::ifstream(task.path() / "comm"), comm);
        if (comm == name)
            return std::stoi(task.path().filename());
    }
    return std::nullopt;
}

/// The size of the stack on which the feeder answers a signal, or what went wrong before it could.
std::string FeedersSignalStack()
{
    // A device that is heard, though only in a file: the one that plays to nowhere has no feeder.
    const TempFolder folder;
    setenv("ALSOFT_CONF", folder.Write("alsoft.conf", "[wave]\nfile = " + folder.Path("heard.wav") + "\n").c_str(),
           true);
    setenv("ALSOFT_DRIVERS", "wave", true);
    std::string error;
    const std::unique_ptr<AudioOutput> output = AudioOutput::Open(44100, error);
    if (!output)
        return "no output: " + error;
    const std::optional<pid_t> feeder = ThreadNamed(AudioOutput::kFeederThreadName);
    if (!feeder)
        return "no feeder";

    struct sigaction action = {}, previous = {};
    action.sa_handler = NoteTheStack;
    action.sa_flags = SA_ONSTACK;
    sigaction(SIGUSR2, &action, &previous);
    syscall(SYS_tgkill, getpid(), *feeder, SIGUSR2);
    while (!answered)
        std::this_thread::yield();
    sigaction(SIGUSR2, &previous, nullptr);
    return std::to_string(spareStackInUse);
}

TEST(AudioThread, CanReportACrashOnItsOwnSpareStack)
{
    // OpenAL reads its settings once a process, and the other tests play to nowhere: this one has a process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string stack = FeedersSignalStack();
            std::fprintf(stderr, "spare stack: %s\n", stack.c_str());
            // A stack overflow leaves no room on the thread's own stack for the crash report.
            const bool roomy = std::isdigit(stack.front()) && std::stoull(stack) >= kSpareStackSize;
            std::_Exit(roomy ? EXIT_SUCCESS : EXIT_FAILURE);
        },
        testing::ExitedWithCode(EXIT_SUCCESS), "spare stack");
}

} // namespace
