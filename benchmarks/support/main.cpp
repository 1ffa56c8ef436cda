/*
 * Runs the benchmarks that are linked into the program and holds their results against its speed
 * targets. Each target adds itself to a shared list before main starts. BestRuns then takes the
 * library's reports, keeps the fastest repetitions by name and prints them once all have run. Only
 * after that can main ask it for the value of each target, and a single miss makes the exit code
 * 1.
 */
#include "benchmarks/support/targets.h"
#include "support/common/headless.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

// Made at the first call, because targets are added while other files' static variables are being
// initialised, in an order that C++ leaves open.
std::vector<SpeedTarget>& Targets()
{
    static std::vector<SpeedTarget> targets;
    return targets;
}

/// Keeps the fastest repetition of each benchmark, by the clock and by the processor: the one least disturbed by the
/// rest of the machine.
class BestRuns : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // A failed run is not kept, so a target whose benchmark never succeeds counts as
            // missed. The iteration test drops the means and medians that the library adds for
            // repetitions.
            if (run.error_occurred)
                std::printf("  %s failed: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
            else if (run.run_type == Run::RT_Iteration)
                Keep(run);
        }
    }

    void Finalize() override
    {
        for (const auto& [name, run] : m_best) {
            // The two times may come from different repetitions; the counters and the label belong
            // to the one that was fastest by the clock. Keep enters each name into both maps, so
            // at() finds it.
            std::printf("        %-48s %14.3f us %12.3f us cpu", name.c_str(), Seconds(run) * 1e6,
                        ProcessorSeconds(m_bestOnProcessor.at(name)) * 1e6);
            for (const auto& [counterName, counter] : run.counters)
                std::printf("  %s=%g", counterName.c_str(), counter.value);
            std::printf("\n");
            if (!run.report_label.empty()) // what a benchmark says in words, such as where its time went
                std::printf("            %s\n", run.report_label.c_str());
        }
    }

    /// "NAME SECONDS" for every benchmark, for the targets that ./run-bench forms across programs.
    void Save(const std::string& path) const
    {
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (!file)
            return;
        for (const auto& [name, run] : m_best)
            std::fprintf(file, "%s %.9g\n", name.c_str(), Seconds(run));
        std::fclose(file);
    }

    std::optional<double> Measure(const SpeedTarget& target) const
    {
        const std::optional<double> measured = Value(target, target.measured);
        // Without a baseline the divisor is 1, which leaves the value as it is. With one, 3 us
        // against 2 us gives 1.5.
        const std::optional<double> baseline = target.baseline ? Value(target, target.baseline) : 1.0;
        return measured && baseline ? std::optional(*measured / *baseline) : std::nullopt;
    }

private:
    static double Seconds(const Run& run) { return run.real_accumulated_time / static_cast<double>(run.iterations); }
    static double ProcessorSeconds(const Run& run)
    {
        return run.cpu_accumulated_time / static_cast<double>(run.iterations);
    }

    static void KeepFastest(std::map<std::string, Run>& best, const std::string& name, const Run& run,
                            double (*seconds)(const Run&))
    {
        const auto [kept, isFirst] = best.emplace(name, run);
        if (!isFirst && seconds(run) < seconds(kept->second))
            kept->second = run;
    }

    void Keep(const Run& run)
    {
        const std::string& args = run.run_name.args;
        // Leaves out what the library appends for settings such as manual time or threads, so that
        // targets can say "ListFrame/10000". Benchmarks that differ only in those settings share
        // one entry.
        const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
        KeepFastest(m_best, name, run, Seconds);
        KeepFastest(m_bestOnProcessor, name, run, ProcessorSeconds);
    }

    std::optional<double> Value(const SpeedTarget& target, const char* name) const
    {
        const auto& best = target.processorTime ? m_bestOnProcessor : m_best;
        const auto found = best.find(name);
        if (found == best.end())
            return std::nullopt;
        const Run& run = found->second;
        // An unknown benchmark or counter gives no value instead of zero, which would pass any
        // limit.
        if (target.counter)
            return run.counters.contains(target.counter) ? std::optional(run.counters.at(target.counter).value)
                                                         : std::nullopt;
        return target.processorTime ? ProcessorSeconds(run) : Seconds(run);
    }

    std::map<std::string, Run> m_best;
    std::map<std::string, Run> m_bestOnProcessor;
};

bool ReportTarget(const SpeedTarget& target, std::optional<double> value)
{
    // A value equal to the limit still meets it.
    const bool met = value && *value <= target.limit;
    const char* unit = target.baseline ? "x" : "";
    if (value)
        std::printf("%-7s %s: %.2f%s (at most %g%s)%s\n", met ? "met" : "MISSED", target.what, *value, unit,
                    target.limit, unit, target.processorTime ? ", on the processor" : "");
    else
        std::printf("MISSED  %s: not measured\n", target.what);
    return met;
}

} // namespace

bool AddSpeedTarget(const SpeedTarget& target)
{
    Targets().push_back(target);
    // The result only gives the macro's static variable something to be initialised with, which is
    // what makes this call run.
    return true;
}

int main(int argc, char** argv)
{
    const HeadlessEnvironment environment;

    // These stand before the command line's own flags, so that the same flag given by the user is
    // read later and wins.
    std::string defaults[] = {"--benchmark_repetitions=7", "--benchmark_min_time=0.1",
                              "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> args{argv[0]};
    for (std::string& flag : defaults)
        args.push_back(flag.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());

    BestRuns runs;
    benchmark::RunSpecifiedBenchmarks(&runs);
    benchmark::Shutdown();
    if (const char* folder = std::getenv("ZELVO_BENCH_RESULTS")) {
        const std::string program = argv[0];
        // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
        runs.Save(std::string(folder) + "/" + program.substr(program.rfind('/') + 1) + ".txt");
    }

    bool allMet = true;
    for (const SpeedTarget& target : Targets())
        allMet &= ReportTarget(target, runs.Measure(target));
    return allMet ? 0 : 1;
}
