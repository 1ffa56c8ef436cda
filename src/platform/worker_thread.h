// A background thread that exists only while it has jobs.
#pragma once

#include "base/message_arg.h"

#include <memory>

class IWorkerJob {
public:
    virtual ~IWorkerJob() = default;

    /// Runs on the worker's thread, holding the game lock. A long job calls `GameLock::Yield` between its steps, and
    /// ends early once `CWorkerThread::StopRequested` says so.
    virtual void Run(const MessageArg& first, const MessageArg& second) = 0;
};

class CWorkerThread {
public:
    /// The running job included.
    static constexpr size_t kMaxJobs = 15;

    enum class Queue {
        Append,
        Replace, ///< Drops the jobs that wait behind the running one.
    };

    CWorkerThread();
    /// Stops, as `Stop` does.
    ~CWorkerThread();

    /// False if the queue is full or no thread could be made. The job is borrowed until it has run or was dropped.
    bool Start(IWorkerJob& job, MessageArg first = {}, MessageArg second = {}, Queue queue = Queue::Append);

    /// Waits for the queue to empty, for at most so much real time and without the game lock. True if it is still busy.
    bool Wait(uint32_t timeoutMs);

    /// Drops the jobs that have not begun, asks the running one to end, and waits for that without the game lock.
    void Stop();

    bool IsBusy() const;
    /// How long ago the running job was queued; 0 when idle.
    uint32_t HeadJobAgeMs() const;

    /// For a job: whether its worker is being stopped.
    static bool StopRequested();
    /// Whether any worker of the process has a job.
    static bool AnyBusy();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
