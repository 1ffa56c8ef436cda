// zelvo-shot: see devkit/README.md.
#include "devkit/shot/shot_command.h"

#include <cstdio>
#include <vector>

// The exit status is 0 for a printed result or the usage, 2 for arguments that do not parse, and 1
// for a shot that cannot be run.
int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // Help is looked for only in the first place.
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(ShotCommandUsage().data(), stdout);
        return 0;
    }
    std::string error;
    const std::optional<ShotCommand> command = ParseShotCommand(arguments, error);
    if (!command) {
        std::fprintf(stderr, "zelvo-shot: %s\n%s", error.c_str(), ShotCommandUsage().data());
        return 2;
    }
    const std::optional<std::string> json = RunShotCommand(*command, error);
    if (!json) {
        std::fprintf(stderr, "zelvo-shot: %s\n", error.c_str());
        return 1;
    }
    std::fputs(json->c_str(), stdout);
    return 0;
}
