// A readable call-stack history of faults, kept in memory and appended to a text log on request, with the user, the
// client's version and the time. Nothing of the game calls it; the crash filter writes its own report
// (platform/crash_report.h).
#pragma once

#include "platform/stack_walk.h"

#include <string>
#include <string_view>

/// The name of a fault's code, or "Unknown".
std::string_view ExceptionName(uint32_t code);

class CCrashReporter {
public:
    /// What the log holds at most, and what one line may hold; more is cut off.
    static constexpr size_t kLogSize = 65'536;
    static constexpr size_t kLineSize = 4'096;

    /// Made on the first call and kept until the process ends.
    static CCrashReporter& Instance();
    static bool Exists();

    /// Null or empty leaves the path as it was.
    void SetPath(const char* path);
    const std::string& GetPath() const { return m_path; }

    /// Readies the stack walk and clears the log. Until it has run, faults are not logged.
    bool Load();
    /// Appends the fault's name and its call stack, from the faulting frame out. Answers 1: let the search for a
    /// handler go on.
    int LogException(const FaultContext& fault);
    /// Appends the frames, numbered from 1, each that the symbols name on a line of its own.
    void AppendFrames(const std::vector<StackFrame>& frames);
    /// Appends a heading with the user, the version and the local time, then the whole log. False if the file cannot be
    /// opened.
    bool WriteLog(const std::string& path) const;

    const std::string& GetLog() const { return m_log; }

private:
    CCrashReporter() = default;

    void Append(std::string_view line);

    bool m_loaded = false;
    std::string m_path;
    std::string m_log;
};
