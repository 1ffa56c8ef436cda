/*
 * Runs queued jobs one after another on a thread that starts with the first and ends after the
 * last. A mutex guards the queue and the game lock is held around each job; the worker lets go of
 * the mutex before it asks for the game lock, so a caller that has the game lock can still queue.
 * Wait and Stop give up the game lock while they wait, or the running job could not go on.
 */
#include "platform/worker_thread.h"

#include "base/random.h"
#include "platform/clock.h"
#include "platform/crash_report.h"
#include "platform/game_lock.h"
#include "platform/log.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct QueuedJob {
    IWorkerJob* job;
    MessageArg first;
    MessageArg second;
    uint32_t queuedAtMs;
    uint32_t seed;
};

std::atomic<int> busyWorkers = 0;
// Null on threads that are not workers, where StopRequested therefore answers false.
thread_local const std::atomic<bool>* ownStopRequest = nullptr;

} // namespace

struct CWorkerThread::State {
    void ThreadMain();
    void Join();

    std::mutex mutex;
    std::condition_variable emptied;
    /// The front job is the running one. A thread runs exactly while this is not empty.
    std::deque<QueuedJob> jobs;
    std::atomic<bool> stopRequested = false;
    std::thread thread;
};

void CWorkerThread::State::ThreadMain()
{
    const SpareSignalStack spareStack;
    ownStopRequest = &stopRequested;
    std::unique_lock lock(mutex);
    for (; !jobs.empty(); jobs.pop_front()) {
        // The reference outlives the unlock: Start adds and drops jobs only behind the front one,
        // which leaves it in place.
        const QueuedJob& head = jobs.front();
        lock.unlock();
        // The flag is read once the game lock is held, as a stop may come during that wait. Jobs
        // skipped so are still taken off the queue.
        if (const GameLock gameLock; !stopRequested) {
            SeedRandom(head.seed);
            head.job->Run(head.first, head.second);
        }
        lock.lock();
    }
    --busyWorkers;
    emptied.notify_all();
}

void CWorkerThread::State::Join()
{
    if (thread.joinable())
        thread.join();
}

CWorkerThread::CWorkerThread() : m_state(std::make_unique<State>()) {}

CWorkerThread::~CWorkerThread()
{
    Stop();
}

bool CWorkerThread::Start(IWorkerJob& job, MessageArg first, MessageArg second, Queue queue)
{
    const std::lock_guard lock(m_state->mutex);
    std::deque<QueuedJob>& jobs = m_state->jobs;
    while (queue == Queue::Replace && jobs.size() > 1)
        jobs.pop_back();
    if (jobs.size() == kMaxJobs)
        return false;

    if (jobs.empty()) {
        // An empty queue means that the old thread is past its last use of the mutex, so joining
        // it here cannot deadlock.
        m_state->Join();
        try {
            // The new thread first waits for the mutex held here, so it finds the job pushed
            // below.
            m_state->thread = std::thread(&State::ThreadMain, m_state.get());
        } catch (const std::system_error& error) {
            Log("cannot start a worker thread: %s", error.what());
            return false;
        }
        ++busyWorkers;
    }
    jobs.push_back({&job, std::move(first), std::move(second), Clock::NowMs(), static_cast<uint32_t>(Random())});
    return true;
}

bool CWorkerThread::Wait(uint32_t timeoutMs)
{
    if (!IsBusy())
        return false;
    const GameUnlock unlock;
    std::unique_lock lock(m_state->mutex);
    return !m_state->emptied.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                      [this] { return m_state->jobs.empty(); });
}

void CWorkerThread::Stop()
{
    m_state->stopRequested = true;
    if (IsBusy()) {
        const GameUnlock unlock;
        m_state->Join();
    }
    // For a thread that had already run out of jobs but was not joined yet.
    m_state->Join();
    m_state->stopRequested = false;
}

bool CWorkerThread::IsBusy() const
{
    const std::lock_guard lock(m_state->mutex);
    return !m_state->jobs.empty();
}

uint32_t CWorkerThread::HeadJobAgeMs() const
{
    const std::lock_guard lock(m_state->mutex);
    // Unsigned subtraction survives the clock's wrap: queued at 4294967290 and read at 10 gives
    // 16.
    return m_state->jobs.empty() ? 0 : Clock::NowMs() - m_state->jobs.front().queuedAtMs;
}

bool CWorkerThread::StopRequested()
{
    return ownStopRequest && *ownStopRequest;
}

bool CWorkerThread::AnyBusy()
{
    return busyWorkers > 0;
}
