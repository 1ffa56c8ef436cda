// The whole program against one that only opens a window, each as a process of its own.
#include "benchmarks/support/targets.h"
#include "platform/files.h"
#include "support/common/temp_folder.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void RunProgram(benchmark::State& state, const char* name, const char* argument)
{
    const TempFolder leftovers;
    const std::string path = ProgramFolder() + '/' + name;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            setenv("TMPDIR", leftovers.Path().c_str(), true);
            execl(path.c_str(), name, argument, nullptr);
            _exit(EXIT_FAILURE);
        }
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) != child || status != 0)
            state.SkipWithError("the program failed");
        state.counters["peakMegabytes"] = static_cast<double>(usage.ru_maxrss) / 1024;
    }
}
BENCHMARK_CAPTURE(RunProgram, BareWindow, "bare_window", "")->Iterations(3);
BENCHMARK_CAPTURE(RunProgram, ToLogIn, "sample_run", "login")->Iterations(3);
BENCHMARK_CAPTURE(RunProgram, ToGameRoom, "sample_run", "room")->Iterations(1)->Repetitions(1);

RATIO_TARGET("the first frame of the log-in page against a bare window", "RunProgram/ToLogIn", "RunProgram/BareWindow",
             3);
SPEED_TARGET("peak memory up to the game room against a bare window", "RunProgram/ToGameRoom", "RunProgram/BareWindow",
             "peakMegabytes", 2);

} // namespace
