// Two pieces of work timed in turn, so that a busy machine's drift falls on both alike: each pair's two times are
// compared, and the median of the pairs' ratios is what the drift disturbs least.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

inline double Median(std::vector<double> values)
{
    std::ranges::nth_element(values, values.begin() + values.size() / 2);
    return values[values.size() / 2];
}

/// Milliseconds of the clock and of this thread on the processor. The thread's time leaves out what the driver's own
/// threads do.
struct WorkTime {
    double wallMs = 0, threadMs = 0;
};

template <class Work>
WorkTime Timed(Work&& work)
{
    const auto threadNow = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    };
    const auto start = std::chrono::steady_clock::now();
    const double threadStart = threadNow();
    work();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            threadNow() - threadStart};
}

/// The times of pairs of a measured piece of work and its baseline. Each goes first in every other pair, so that
/// neither is charged for coming second. Each piece must itself wait for whatever it leaves running (the driver's last
/// pixel).
class PairsInTurn {
public:
    template <class Measured, class Baseline>
    void Time(Measured&& measured, Baseline&& baseline)
    {
        WorkTime a, b;
        if (m_measuredFirst) {
            a = Timed(measured);
            b = Timed(baseline);
        } else {
            b = Timed(baseline);
            a = Timed(measured);
        }
        m_measuredFirst = !m_measuredFirst;
        m_measuredMs.push_back(a.wallMs);
        m_baselineMs.push_back(b.wallMs);
        m_measuredThreadMs.push_back(a.threadMs);
        m_wallRatios.push_back(a.wallMs / std::max(b.wallMs, 1e-6));
        m_threadRatios.push_back(a.threadMs / std::max(b.threadMs, 1e-6));
    }

    double MeasuredMs() const { return Median(m_measuredMs); }
    double BaselineMs() const { return Median(m_baselineMs); }
    double MeasuredThreadMs() const { return Median(m_measuredThreadMs); }
    double WallRatio() const { return Median(m_wallRatios); }
    double ThreadRatio() const { return Median(m_threadRatios); }

private:
    bool m_measuredFirst = true;
    std::vector<double> m_measuredMs, m_baselineMs, m_measuredThreadMs, m_wallRatios, m_threadRatios;
};
