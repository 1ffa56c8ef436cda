#include "app/checksum.h"

#include "base/crypto/crc32.h"
#include "platform/files.h"
#include "platform/game_lock.h"

#include <algorithm>

namespace {

/// Runs the bytes through `crc` a chunk at a time. A buffer reports where each chunk began, a file how much has been
/// read, and a file's last, short read ends it, so a file whose size is a whole number of chunks reports its end twice.
/// False when the worker was told to stop.
bool RunChunks(ByteSpan bytes, bool isFile, uint32_t& crc, IChecksumProgress* progress)
{
    const auto percent = [&](size_t offset) {
        // An empty file has nothing left to do.
        return bytes.empty() ? 100 : static_cast<int>(static_cast<uint64_t>(offset) * 100 / bytes.size());
    };
    size_t offset = 0;
    for (;;) {
        const size_t length = std::min(CChecksumWorker::kChunkBytes, bytes.size() - offset);
        if (!isFile && length == 0)
            return true;
        crc = CCrc32::Update(bytes.subspan(offset, length), crc);
        if (progress)
            progress->OnChecksumProgress(percent(isFile ? offset + length : offset));
        offset += length;
        if (isFile && length < CChecksumWorker::kChunkBytes)
            return true;
        if (progress) {
            GameLock::Yield();
            if (CWorkerThread::StopRequested())
                return false;
        }
    }
}

} // namespace

uint32_t Crc32File(std::string_view path)
{
    if (!FileExists(path))
        return 0;
    const Bytes bytes = ReadWholeFile(path).value_or(Bytes{});
    uint32_t crc = CCrc32::kStart;
    RunChunks(bytes, true, crc, nullptr);
    return ~crc;
}

CChecksumWorker::~CChecksumWorker()
{
    Stop();
}

bool CChecksumWorker::StartBuffer(ByteSpan bytes, IChecksumProgress& progress)
{
    if (bytes.empty())
        return false;
    return Queue({.data = Bytes(bytes.begin(), bytes.end()), .progress = &progress});
}

bool CChecksumWorker::StartFile(std::string_view path, IChecksumProgress& progress)
{
    if (!FileExists(path))
        return false;
    return Queue({.isFile = true, .path = std::string(path), .progress = &progress});
}

bool CChecksumWorker::Queue(Job job)
{
    Job& queued = m_jobs.emplace_back(std::move(job));
    if (m_thread.Start(*this, MessageArg(&queued)))
        return true;
    m_jobs.pop_back();
    return false;
}

void CChecksumWorker::Stop()
{
    m_thread.Stop();
    m_jobs.clear();
}

void CChecksumWorker::Run(const MessageArg& argument, const MessageArg&)
{
    Job* job = argument.AsPointer<Job>();
    const auto queued = std::ranges::find_if(m_jobs, [job](const Job& each) { return &each == job; });
    if (queued == m_jobs.end())
        return;
    IChecksumProgress& progress = *job->progress;
    if (job->isFile)
        job->data = ReadWholeFile(job->path).value_or(Bytes{});

    uint32_t crc = CCrc32::kStart;
    progress.OnChecksumProgress(0);
    const bool finished = RunChunks(job->data, job->isFile, crc, &progress);
    m_jobs.erase(queued);
    if (finished)
        progress.OnChecksumDone(~crc);
}
