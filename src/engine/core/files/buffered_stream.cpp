/*
 * Lets several streams read one file, each with its own position and buffer. The shared file takes
 * an offset with every read, either straight from the disk or through a locked stream. A buffered
 * stream serves small reads from its buffer and refills it once it is used up, while large ones go
 * directly to the file.
 */
#include "engine/core/files/buffered_stream.h"

#include "platform/files.h"

#include <algorithm>
#include <climits>
#include <mutex>

namespace {

class DiskFile final : public SharedFile {
public:
    explicit DiskFile(std::unique_ptr<InputFile> file) : m_file(std::move(file)) {}

    // The cast loses nothing, since OpenOnDisk refuses files larger than INT_MAX.
    int Size() const override { return static_cast<int>(m_file->Size()); }

    int ReadAt(int offset, uint8_t* buffer, int count) override
    {
        return static_cast<int>(m_file->ReadAt(offset, {buffer, static_cast<size_t>(count)}));
    }

private:
    std::unique_ptr<InputFile> m_file;
};

// Makes a stream with a single position usable from several threads: seeking and reading happen
// under one lock, or another thread could move the position in between.
class LockedStream final : public SharedFile {
public:
    explicit LockedStream(std::unique_ptr<VStream> stream) : m_stream(std::move(stream)) {}

    int Size() const override { return m_stream->Size(); }

    int ReadAt(int offset, uint8_t* buffer, int count) override
    {
        const std::lock_guard guard(m_lock);
        m_stream->Seek(offset);
        // A seek may stop short, for instance in damaged packed data. Then no bytes are given,
        // rather than bytes from the wrong place.
        return m_stream->Tell() == offset ? m_stream->Read(buffer, count) : 0;
    }

private:
    std::mutex m_lock;
    std::unique_ptr<VStream> m_stream;
};

} // namespace

std::shared_ptr<SharedFile> SharedFile::OpenOnDisk(std::string_view path)
{
    auto file = InputFile::Open(path);
    return file && file->Size() <= INT_MAX ? std::make_shared<DiskFile>(std::move(file)) : nullptr;
}

std::shared_ptr<SharedFile> SharedFile::FromStream(std::unique_ptr<VStream> stream)
{
    return std::make_shared<LockedStream>(std::move(stream));
}

// The capacity is at least 1, even for an empty stream or a buffer size of 0; with 1, every Read
// of a byte or more that the buffer cannot serve goes directly to the file.
VBufferedStream::VBufferedStream(std::shared_ptr<SharedFile> file, int offset, int size, int bufferSize)
    : VStream(size), m_file(std::move(file)), m_offset(offset), m_capacity(std::max(std::min(size, bufferSize), 1))
{
}

// With a capacity of 4096 and 100 bytes buffered, a read of 200 takes the 100, refills and takes
// 100 more; a read of 5000 takes the 100 and gets 4900 directly.
int VBufferedStream::Read(void* buffer, int count)
{
    auto* const out = static_cast<uint8_t*>(buffer);
    count = Available(count);
    int done = TakeBuffered(out, count);
    if (count - done >= m_capacity) {
        const int direct = m_file->ReadAt(m_offset + m_position, out + done, count - done);
        m_position += direct;
        done += direct;
        // Has to follow the change of position, as the emptied buffer is placed there.
        DropBuffer();
    } else if (done < count && Refill()) {
        done += TakeBuffered(out + done, count - done);
    }
    return done;
}

void VBufferedStream::MoveTo(int position)
{
    m_position = position;
    if (position < m_bufferStart || position > m_bufferEnd)
        DropBuffer();
}

int VBufferedStream::TakeBuffered(uint8_t* out, int count)
{
    count = std::min(count, Buffered());
    std::copy_n(m_buffer.get() + (m_position - m_bufferStart), count, out);
    m_position += count;
    return count;
}

// Called only when the buffer is used up, since it overwrites what is there. False at the end of
// the stream or when the file gives nothing.
bool VBufferedStream::Refill()
{
    const int wanted = Available(m_capacity);
    if (wanted == 0)
        return false;
    if (!m_buffer)
        m_buffer = std::make_unique_for_overwrite<uint8_t[]>(m_capacity);
    m_bufferStart = m_position;
    m_bufferEnd = m_position + m_file->ReadAt(m_offset + m_position, m_buffer.get(), wanted);
    return Buffered() > 0;
}
