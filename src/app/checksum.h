// CRC-32 checksums of a buffer or a file: at once on the calling thread, or on a worker thread that reports its
// progress as it goes. A course checks each of its hole files against the checksums it expects.
#pragma once

#include "base/bytes.h"
#include "platform/worker_thread.h"

#include <list>
#include <string>

/// Hears from a checksum on the worker thread. Both calls come on that thread, under the game lock.
class IChecksumProgress {
public:
    virtual ~IChecksumProgress() = default;

    /// 0 when the work starts, then a percentage after each chunk.
    virtual void OnChecksumProgress(int percent) = 0;
    virtual void OnChecksumDone(uint32_t crc) = 0;
};

/// The checksum of a file; 0 when the path does not exist or names a folder. A file that cannot be read counts as
/// empty.
uint32_t Crc32File(std::string_view path);

class CChecksumWorker : private IWorkerJob {
public:
    /// How much is checked between two reports.
    static constexpr size_t kChunkBytes = 102'400;

    CChecksumWorker() = default;
    CChecksumWorker(const CChecksumWorker&) = delete;
    CChecksumWorker& operator=(const CChecksumWorker&) = delete;
    /// Stops, as `Stop` does.
    ~CChecksumWorker() override;

    // Both copy what they need and start nothing when there is nothing to check or the worker's queue is full.
    // The caller holds the game lock; `progress` is borrowed until it hears `OnChecksumDone` or the worker stops.

    /// False, starting nothing, for no bytes.
    bool StartBuffer(ByteSpan bytes, IChecksumProgress& progress);
    /// False, starting nothing, when the path does not exist or names a folder.
    bool StartFile(std::string_view path, IChecksumProgress& progress);

    bool IsBusy() const { return m_thread.IsBusy(); }
    /// As `CWorkerThread::Wait`: true if it is still busy.
    bool Wait(uint32_t timeoutMs) { return m_thread.Wait(timeoutMs); }
    /// Ends the running checksum without a result and drops the waiting ones.
    void Stop();

private:
    struct Job {
        Bytes data;
        bool isFile = false;
        std::string path;
        IChecksumProgress* progress = nullptr;
    };

    bool Queue(Job job);
    void Run(const MessageArg& job, const MessageArg&) override;

    /// Touched only under the game lock.
    std::list<Job> m_jobs;
    CWorkerThread m_thread;
};
