// Where a program spends its processor time: while a sampler is on, each thread's processor clock interrupts it at a
// steady pace, and each interruption notes the function that the thread was running.
#pragma once

#include <ctime>
#include <string>
#include <vector>

struct HotFunction {
    std::string name; ///< The function's, or its library's where it has no exported name; or "JIT-compiled code".
    double share = 0; ///< Of every sample taken while the sampler was on.
};

/// One at a time, on the threads that run when it is made. Samples are kept only while it is on, so that a benchmark
/// can leave out what it compares against.
class HotFunctionSampler {
public:
    HotFunctionSampler();
    ~HotFunctionSampler();
    HotFunctionSampler(const HotFunctionSampler&) = delete;
    HotFunctionSampler& operator=(const HotFunctionSampler&) = delete;

    void SetOn(bool on);
    /// The hottest first.
    std::vector<HotFunction> Hottest(size_t count) const;
    /// "31% name, 12% name, ..."
    static std::string Describe(const std::vector<HotFunction>& functions);

private:
    std::vector<timer_t> m_timers;
};
