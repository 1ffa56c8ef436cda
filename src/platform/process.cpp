#include "platform/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

/// Runs in a forked copy of a threaded process, where only plain system calls are safe. Forking again leaves the
/// program to the system, so the game never has to reap it. Any failure writes a byte to `failurePipe`.
[[noreturn]] void BecomeProgram(char* const* argv, int failurePipe)
{
    const pid_t program = fork();
    if (program > 0)
        _exit(0);
    if (program == 0) {
        setsid();
        // The program must not keep the game's sockets and locks alive.
        close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC);
        execvp(argv[0], argv);
    }
    const char failed = 1;
    _exit(static_cast<int>(write(failurePipe, &failed, 1)));
}

} // namespace

bool SpawnDetached(std::string_view path, const std::vector<std::string>& arguments)
{
    std::string program(path);
    std::vector<char*> argv{program.data()};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const int readEnd = ends[0], writeEnd = ends[1];

    const pid_t child = fork();
    if (child == 0)
        BecomeProgram(argv.data(), writeEnd);
    close(writeEnd);

    char failed = 0;
    const bool started = child > 0 && TEMP_FAILURE_RETRY(read(readEnd, &failed, 1)) == 0;
    close(readEnd);
    if (child > 0)
        TEMP_FAILURE_RETRY(waitpid(child, nullptr, 0));
    return started;
}

bool OpenUrl(std::string_view url)
{
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        return false;
    return SpawnDetached("xdg-open", {std::string(url)});
}
