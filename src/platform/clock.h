// All time comes from here, sleeps included, so that a test or a scripted run can put a manual clock in its place.
#pragma once

#include <atomic>
#include <cstdint>

/// A date and a time of day in the user's time zone.
struct LocalTime {
    int year = 0;
    int month = 0;   ///< 1 to 12.
    int day = 0;     ///< 1 to 31.
    int weekday = 0; ///< 0 is Sunday.
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class Clock {
public:
    /// Milliseconds since some moment before the start. It wraps after 49 days: compare differences.
    static uint32_t NowMs() { return static_cast<uint32_t>(NowUs() / 1000); }
    static uint64_t NowUs();

    /// Seconds since 1970.
    static int64_t CalendarSeconds();
    static LocalTime Local();

    /// Lets go of the game lock meanwhile.
    static void Sleep(uint32_t ms);
    /// Ends early once another thread sets `done`. On a manual clock it is the plain sleep, so that how long another
    /// thread takes is no part of the time.
    static void Sleep(uint32_t ms, const std::atomic<bool>& done);

    static bool IsManual();
};

/// While one lives, time stands still unless it is moved: by `Advance`, or by a sleep of the thread that made it. Other
/// threads' sleeps return at once. Its calendar starts at noon on a fixed day.
class ManualClock {
public:
    explicit ManualClock(uint32_t startMs = 100'000);
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    ~ManualClock();

    void Advance(uint32_t ms);
    /// While the clock is held, sleeping does not move it.
    void SetHeld(bool held);
};
