// What the program leaves behind when it crashes: a text file beside it with the signal, the address and the call
// stack, named "<program>=<version>+<user>.dmp".
#pragma once

#include <memory>
#include <optional>
#include <string_view>

/// Runs in the signal handler, so it must neither allocate nor lock. Answers the user for the report's name: nothing
/// leaves that part out, and an empty name stands for the time.
using CrashHook = std::optional<std::string_view> (*)();

/// From now on a crash on any thread writes the report, tells the user, and ends the process by its signal.
void InstallCrashFilter(std::string_view version, CrashHook hook);

/// While one lives, the thread that made it can still report an overflow of its stack. The thread that installs the
/// filter has one already.
class SpareSignalStack {
public:
    SpareSignalStack();
    ~SpareSignalStack();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
