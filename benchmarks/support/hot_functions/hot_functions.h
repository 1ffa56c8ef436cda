// Where a program spends its processor time: while a sampler is on, each thread's processor clock interrupts it at a
// steady pace, and each interruption notes the function that the thread was running.
#pragma once

#include <ctime>
#include <string>
#include <vector>

struct HotFunction {
    std::string name; ///< The function's, or its library's where it has no exported name; or "JIT-compiled code".
    double share = 0; ///< Of the samples that were looked at.
};

/// One at a time, on the threads that run when it is made. Samples are kept under the tag that is on, so that a
/// benchmark can tell apart the work that it compares, and none while no tag is.
class HotFunctionSampler {
public:
    HotFunctionSampler();
    ~HotFunctionSampler();
    HotFunctionSampler(const HotFunctionSampler&) = delete;
    HotFunctionSampler& operator=(const HotFunctionSampler&) = delete;

    static constexpr int kNone = -1;
    /// From 0 to 7, or kNone.
    void KeepUnder(int tag);
    /// The hottest first, with their shares of the tag's samples.
    std::vector<HotFunction> Hottest(int tag, size_t count) const;
    /// "31% name, 12% name, ..."
    static std::string Describe(const std::vector<HotFunction>& functions);

private:
    std::vector<timer_t> m_timers;
};
