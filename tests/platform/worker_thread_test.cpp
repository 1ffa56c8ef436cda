/*
 * Tests the worker's queue, the game lock that its jobs share with the test thread, and the clock
 * that both read. Jobs run while the test gives up the lock, in Wait or Yield, which makes their
 * order predictable. The manual clock makes ages and sleeps exact numbers.
 */
#include "base/random.h"
#include "platform/clock.h"
#include "platform/game_lock.h"
#include "platform/worker_thread.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>

using testing::ElementsAre;

namespace {

// An upper limit for a machine under load; a passing test does not take this long.
constexpr uint32_t kPatienceMs = 60'000;

// Lets a lambda serve as a job and hands it the first argument as a number.
class Job : public IWorkerJob {
public:
    explicit Job(std::function<void(int)> run) : m_run(std::move(run)) {}
    void Run(const MessageArg& first, const MessageArg&) override { m_run(first.AsInt()); }

private:
    std::function<void(int)> m_run;
};

/// The test holds the game lock, so no job begins before it waits.
struct Worker : testing::Test {
    ManualClock clock;
    GameLock lock;
    std::vector<int> done;
    Job record{[this](int number) { done.push_back(number); }};
    // Last, so that it is destroyed first, while the job, the list and the lock that it may use
    // still exist.
    CWorkerThread worker;
};

TEST_F(Worker, HoldsFifteenJobsAndStartsAgainAfterwards)
{
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(worker.Start(record, i));
    // The queue is full at fifteen, and a refused job is not kept: 15 has to be started again
    // below.
    EXPECT_FALSE(worker.Start(record, 15));
    clock.Advance(250);
    EXPECT_EQ(worker.HeadJobAgeMs(), 250u);
    EXPECT_TRUE(CWorkerThread::AnyBusy());

    // Wait tells whether work is left, so false means that the queue ran empty.
    EXPECT_FALSE(worker.Wait(kPatienceMs));
    EXPECT_FALSE(CWorkerThread::AnyBusy());
    EXPECT_TRUE(worker.Start(record, 15));
    worker.Wait(kPatienceMs);
    EXPECT_EQ(done.size(), 16u);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
}

TEST_F(Worker, ReplacingKeepsTheRunningJobAndTheNewest)
{
    // Job 0 is at the head and counts as running. Job 1 waits behind it, is replaced by 2, and
    // that by 3.
    for (int i = 0; i < 4; ++i)
        worker.Start(record, i, {}, CWorkerThread::Queue::Replace);
    worker.Wait(kPatienceMs);
    EXPECT_THAT(done, ElementsAre(0, 3));
}

TEST_F(Worker, StoppingEndsTheRunningJobAndDropsTheRest)
{
    std::atomic<bool> running = false;
    Job endless([&](int) {
        for (running = true; !CWorkerThread::StopRequested();)
            Clock::Sleep(1000);
        running = false;
    });
    const uint32_t start = Clock::NowMs();
    worker.Start(endless);
    worker.Start(record);
    // Yielding lets the job have the game lock; without that it could not begin and this loop
    // would not end.
    while (!running)
        GameLock::Yield();
    // The endless job is still at work, so a wait of no time reports it as busy.
    EXPECT_TRUE(worker.Wait(0));

    worker.Stop();
    EXPECT_FALSE(running);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(Clock::NowMs(), start) << "a worker's sleep must not move the manual clock";
}

TEST_F(Worker, ItsChanceFollowsFromItsOwners)
{
    // The draw happens on the worker, yet equal seeds set on the test's thread must give equal
    // numbers.
    Job draw([this](int) { done.push_back(Random()); });
    for (const uint32_t seed : {7, 7, 8}) {
        SeedRandom(seed);
        worker.Start(draw);
        worker.Wait(kPatienceMs);
    }
    EXPECT_EQ(done[0], done[1]);
    EXPECT_NE(done[0], done[2]);
}

TEST(GameLock, AWaitingThreadKeepsItsWindowAlive)
{
    std::atomic<bool> running = false;
    std::atomic<bool> pumped = false;
    Job slow([&](int) {
        running = true;
        running.notify_one();
        pumped.wait(false);
    });
    CWorkerThread worker;
    worker.Start(slow);
    // The job must be running before the lock is asked for, or the test could take the lock
    // without waiting.
    running.wait(false);

    // The job ends when pumped is set, and this function sets it while the constructor waits. If
    // waiting did not call it, neither thread could go on.
    const GameLock lock([&] {
        pumped = true;
        pumped.notify_one();
    });
    EXPECT_TRUE(pumped);
}

TEST(Clock, ASleepEndsWhenAnotherThreadIsDoneButAManualOneTakesItsTime)
{
    std::atomic<bool> done = false;
    const auto start = std::chrono::steady_clock::now();
    std::thread other([&done] { done = true; });
    Clock::Sleep(kPatienceMs, done);
    other.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kPatienceMs));

    ManualClock clock(1000);
    // The flag is still set, which would end a real sleep at once; the manual clock moves the full
    // 30 ms regardless.
    Clock::Sleep(30, done);
    EXPECT_EQ(Clock::NowMs(), 1030u);
}

TEST(ManualClock, MovesWithItsOwnersSleepUnlessHeld)
{
    ManualClock clock(1000);
    Clock::Sleep(61'500);
    clock.SetHeld(true);
    Clock::Sleep(30);
    EXPECT_EQ(Clock::NowMs(), 62'500u);
    const LocalTime time = Clock::Local();
    // The local time is noon when the clock is made: 61,500 ms later it is 12:01:01.500, and the
    // sleep while held adds nothing.
    EXPECT_THAT((std::vector{time.hour, time.minute, time.second, time.millisecond}), ElementsAre(12, 1, 1, 500));
}

} // namespace
