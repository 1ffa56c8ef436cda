// Speed targets. A target compares two benchmarks of the same run, or limits a counter of one; the program prints each
// beside what it measured and fails on a miss. Benchmarks are named as Google Benchmark names them, with arguments:
//
//     BENCHMARK(OpenByName)->Arg(500)->Arg(50000);
//     RATIO_TARGET("opening a name among 50,000 against 500", "OpenByName/50000", "OpenByName/500", 2.0);
//     COUNTER_TARGET("GL draw calls for 5,000 sprites", "SpritesAgainstHandWrittenDraw", "drawCalls", 2);
//     CPU_RATIO_TARGET("a step of 20,000 particles against 2,000", "StepParticles/20000", "StepParticles/2000", 12);
//
// A CPU_RATIO_TARGET compares the time that the benchmark's thread spent on the processor, which other programs on a
// busy machine do not lengthen: it suits work that one thread does without waiting.
#pragma once

#include <benchmark/benchmark.h>

/// Compares wall-clock times (or manual ones), or processor times, or the values of `counter` where one is named. With
/// no `baseline` the value itself is held to the limit.
struct SpeedTarget {
    const char* what;
    const char* measured;
    const char* baseline;
    const char* counter;
    double limit;
    bool processorTime = false;
};

bool AddSpeedTarget(const SpeedTarget& target);

#define SPEED_TARGET(...) static const bool BENCHMARK_PRIVATE_NAME(target) = AddSpeedTarget({__VA_ARGS__})
#define RATIO_TARGET(what, measured, baseline, limit) SPEED_TARGET(what, measured, baseline, nullptr, limit)
#define COUNTER_TARGET(what, measured, counter, limit) SPEED_TARGET(what, measured, nullptr, counter, limit)
#define CPU_RATIO_TARGET(what, measured, baseline, limit) SPEED_TARGET(what, measured, baseline, nullptr, limit, true)
