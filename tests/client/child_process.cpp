/*
 * Starts a program through env with its output and errors sent into one pipe, which the parent
 * reads to follow it. WaitFor and Wait collect the output through ReadMore, and Close sends
 * SIGTERM before it waits. Wait reaps the child and sets m_id to 0, which tells the destructor
 * that nothing is left to close.
 */
#include "child_process.h"

#include "base/text.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

ChildProcess::ChildProcess(std::vector<std::string> arguments, const Environment& changes)
{
    std::vector<std::string> words = {"env"};
    // env wants its options before the assignments, hence two passes: {A: "", B: "1"} gives env
    // --unset=A --unset=B B=1 and then the program.
    for (const auto& [name, value] : changes)
        words.push_back("--unset=" + name);
    for (const auto& [name, value] : changes)
        if (!value.empty())
            words.push_back(name + "=" + value);
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers aim into the strings of words, which must not change from here on.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0 || (m_id = fork()) < 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    if (m_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        execvp(argv[0], argv.data());
        // _exit skips the exit handlers and buffers that the child copied from the test.
        _exit(EXIT_FAILURE);
    }
    // While the parent held a write end, the pipe would never report its end.
    close(ends[1]);
    m_pipe = ends[0];
}

ChildProcess::~ChildProcess()
{
    if (m_id != 0)
        Close();
    close(m_pipe);
}

bool ChildProcess::ReadMore()
{
    constexpr int kPatienceMs = 180'000; // On a busy machine a sanitized start alone takes half a minute.
    pollfd waiting{m_pipe, POLLIN, 0};
    char buffer[4096];
    // A timeout, the end of the pipe and a read error all come out as no more output.
    const ssize_t count = poll(&waiting, 1, kPatienceMs) > 0 ? read(m_pipe, buffer, sizeof buffer) : 0;
    if (count > 0)
        m_output.append(buffer, static_cast<size_t>(count));
    return count > 0;
}

bool ChildProcess::WaitFor(std::string_view text)
{
    while (!Contains(m_output, text))
        if (!ReadMore())
            return false;
    return true;
}

int ChildProcess::Wait()
{
    while (ReadMore()) {
    }
    // At the end of the pipe poll returns at once with a hangup; 0 means that the program still
    // holds it open after the patience ran out.
    if (pollfd ended{m_pipe, POLLIN, 0}; poll(&ended, 1, 0) == 0)
        kill(m_id, SIGKILL); // It hangs.
    int status = 0;
    waitpid(std::exchange(m_id, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

int ChildProcess::Close()
{
    // Needs a child not yet waited for, since kill with 0 would signal the test's own process
    // group.
    kill(m_id, SIGTERM);
    return Wait();
}
