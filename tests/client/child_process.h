// A program that a test starts, watches through what it prints, and ends.
#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    using Environment = std::map<std::string, std::string>;

    /// It inherits the test's environment with these changes; an empty value removes a variable.
    explicit ChildProcess(std::vector<std::string> arguments, const Environment& changes = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Reads on until the text has come. False if the program ends or falls silent first.
    bool WaitFor(std::string_view text);
    /// The exit status, or the negative signal that ended it.
    int Wait();
    /// Asks it to close, and waits.
    int Close();

    const std::string& Output() const { return m_output; }
    pid_t Id() const { return m_id; }

private:
    bool ReadMore();

    pid_t m_id = 0;
    int m_pipe = -1;
    std::string m_output;
};
