#include "platform/audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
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

TEST(AudioThread, CanReportACrashOnItsOwnSpareStack)
{
    std::string error;
    const std::unique_ptr<AudioOutput> output = AudioOutput::Open(44100, error);
    ASSERT_TRUE(output) << error;
    const std::optional<pid_t> feeder = ThreadNamed(AudioOutput::kFeederThreadName);
    ASSERT_TRUE(feeder);

    struct sigaction action = {}, previous = {};
    action.sa_handler = NoteTheStack;
    action.sa_flags = SA_ONSTACK;
    sigaction(SIGUSR2, &action, &previous);
    syscall(SYS_tgkill, getpid(), *feeder, SIGUSR2);
    while (!answered)
        std::this_thread::yield();
    sigaction(SIGUSR2, &previous, nullptr);
    // A stack overflow leaves no room on the thread's own stack for the crash report.
    EXPECT_GE(spareStackInUse, kSpareStackSize);
}

} // namespace
