/*
 * Tells the time and sleeps by one of two sources: the system's clocks, or a counter of
 * microseconds that moves only when told to. The `installed` flag in the shared `manual` state
 * picks the source whenever the time is asked for, so callers need not know which is in force.
 * Under the manual clock, elapsed time and calendar both come from that one counter and move
 * together.
 */
#include "platform/clock.h"

#include "platform/game_lock.h"

#include <atomic>
#include <cassert>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

using namespace std::chrono;

constexpr sys_seconds kManualCalendarStart = sys_days(2020y / June / 1) + 12h;

struct {
    std::atomic<bool> installed = false;
    std::atomic<bool> held = false;
    std::atomic<uint64_t> nowUs = 0;
    std::atomic<uint64_t> startUs = 0;
    std::atomic<std::thread::id> owner;
} manual;

milliseconds CalendarNow()
{
    // Only the time since the start counts: begun at 100000 ms and advanced by 1500, the calendar
    // reads 12:00:01.500.
    if (manual.installed)
        return floor<milliseconds>(kManualCalendarStart.time_since_epoch() +
                                   microseconds(manual.nowUs - manual.startUs));
    return floor<milliseconds>(system_clock::now().time_since_epoch());
}

void AdvanceManual(uint32_t ms)
{
    // Widened first, since a 32-bit product would wrap from 4294968 ms on, about 72 minutes.
    manual.nowUs += uint64_t{ms} * 1000;
}

} // namespace

uint64_t Clock::NowUs()
{
    if (manual.installed)
        return manual.nowUs;
    return floor<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t Clock::CalendarSeconds()
{
    return floor<seconds>(CalendarNow()).count();
}

LocalTime Clock::Local()
{
    const milliseconds now = CalendarNow();
    const time_t wholeSeconds = floor<seconds>(now).count();
    tm fields{};
    // The manual calendar reads the same in every time zone.
    (manual.installed ? gmtime_r : localtime_r)(&wholeSeconds, &fields);
    return {.year = fields.tm_year + 1900,
            .month = fields.tm_mon + 1,
            .day = fields.tm_mday,
            .weekday = fields.tm_wday,
            .hour = fields.tm_hour,
            .minute = fields.tm_min,
            .second = fields.tm_sec,
            .millisecond = static_cast<int>(now.count() % 1000)};
}

void Clock::Sleep(uint32_t ms)
{
    const GameUnlock unlock;
    if (!manual.installed)
        std::this_thread::sleep_for(milliseconds(ms));
    else if (manual.owner == std::this_thread::get_id() && !manual.held)
        AdvanceManual(ms);
    else
        std::this_thread::yield();
}

void Clock::Sleep(uint32_t ms, const std::atomic<bool>& done)
{
    // Leaves before `unlock` is made, because the plain sleep lets go of the lock itself.
    if (manual.installed)
        return Sleep(ms);
    const GameUnlock unlock;
    // Looked at every millisecond, which is soon enough for frames of sixteen.
    const steady_clock::time_point end = steady_clock::now() + milliseconds(ms);
    // The last nap is cut to the time left, so that no full step is added past `end`.
    for (steady_clock::time_point now = steady_clock::now(); !done && now < end; now = steady_clock::now())
        std::this_thread::sleep_for(std::min<steady_clock::duration>(milliseconds(1), end - now));
}

bool Clock::IsManual()
{
    return manual.installed;
}

ManualClock::ManualClock(uint32_t startMs)
{
    assert(!manual.installed && "there is one manual clock at a time");
    manual.startUs = uint64_t{startMs} * 1000;
    manual.nowUs = manual.startUs.load();
    manual.held = false;
    manual.owner = std::this_thread::get_id();
    // Set last, so that a thread that sees the flag also finds the start, time and owner in place.
    manual.installed = true;
}

ManualClock::~ManualClock()
{
    manual.installed = false;
}

void ManualClock::Advance(uint32_t ms)
{
    AdvanceManual(ms);
}

void ManualClock::SetHeld(bool held)
{
    manual.held = held;
}
