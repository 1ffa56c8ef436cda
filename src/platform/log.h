// The log: one line at a time on the standard error stream, from any thread.
#pragma once

#include "base/format.h"

#include <vector>

void LogLine(std::string_view line);

template <class... Args>
void Log(std::string_view format, const Args&... args)
{
    LogLine(FormatList(format, {FormatArg(args)...}));
}

/// Keeps the lines that are logged while it lives, as UTF-8.
class LogRecorder {
public:
    enum class Echo { No, Yes };

    /// Without an echo the lines stay off the standard error stream.
    explicit LogRecorder(Echo echo = Echo::No);
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    ~LogRecorder();

    std::vector<std::string> Lines() const;
    /// How many lines contain `part`.
    int Count(std::string_view part = {}) const;

private:
    friend void LogLine(std::string_view line);

    Echo m_echo;
    std::vector<std::string> m_lines;
};
