// An effect script as it was read: its variables and its timeline. All sequences that play it share it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TimelineLine {
    enum class Kind { Timed, Untimed, Label };

    int number = 0; ///< In the file.
    Kind kind = Kind::Timed;
    /// Milliseconds. A line runs at a time drawn from `start` up to `end`, or at `start` if that is no range.
    int start = 0;
    int end = 0;
    /// The command, or the label's name.
    std::string text;
};

struct EffectScript {
    std::string name;
    /// The "#define" lines, which each sequence applies to variables of its own.
    std::vector<std::string> defines;
    std::vector<TimelineLine> lines;

    /// Any text is a script: a bad command fails only when it runs.
    static EffectScript Parse(std::string_view name, std::string_view file);
};
