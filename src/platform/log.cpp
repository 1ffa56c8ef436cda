/*
 * Cleans each log line, gives a copy to every living `LogRecorder` and prints it to stderr unless
 * one of them objects. Recorders enter themselves in a shared list when made and leave it when
 * destroyed.
 */
#include "platform/log.h"

#include "base/encoding.h"
#include "base/text.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {

// Guards the list and also the lines inside each recorder, which any logging thread may add to.
std::mutex mutex;
std::vector<LogRecorder*> recorders;

} // namespace

void LogLine(std::string_view line)
{
    // Names from files and servers end up here: they may neither break the line nor drive the terminal.
    std::string text = GuessToUtf8(line);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < ' ')
            c = ' ';
    }

    const std::lock_guard lock(mutex);
    bool echo = true;
    for (LogRecorder* recorder : recorders) {
        recorder->m_lines.push_back(text);
        // A single recorder without echo silences the line; with no recorders it is printed.
        echo &= recorder->m_echo == LogRecorder::Echo::Yes;
    }
    if (echo)
        std::fprintf(stderr, "%s\n", text.c_str());
}

LogRecorder::LogRecorder(Echo echo) : m_echo(echo)
{
    const std::lock_guard lock(mutex);
    recorders.push_back(this);
}

LogRecorder::~LogRecorder()
{
    const std::lock_guard lock(mutex);
    std::erase(recorders, this);
}

std::vector<std::string> LogRecorder::Lines() const
{
    const std::lock_guard lock(mutex);
    // Copied under the lock, so the caller's list does not change as logging goes on.
    return m_lines;
}

int LogRecorder::Count(std::string_view part) const
{
    const std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                          [part](const std::string& line) { return Contains(line, part); }));
}
