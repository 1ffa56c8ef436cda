// Buffered reading of a stretch of a file that several streams, on several threads, may share.
#pragma once

#include "engine/core/files/stream.h"

#include <memory>
#include <mutex>

/// Makes one stream readable at any offset from any thread.
class SharedFile {
public:
    explicit SharedFile(std::unique_ptr<VStream> stream) : m_stream(std::move(stream)) {}

    int Size() const { return m_stream->Size(); }
    int ReadAt(int offset, void* buffer, int count);

private:
    std::mutex m_lock;
    std::unique_ptr<VStream> m_stream;
};

/// The stored bytes of an archive entry, or a whole disk file. The buffer is made by the first small read; large reads
/// go past it.
class VBufferedStream final : public VStream {
public:
    VBufferedStream(std::shared_ptr<SharedFile> file, int offset, int size, int bufferSize);

    int Read(void* buffer, int count) override;
    int ReadByte() override { return Buffered() > 0 || Refill() ? m_buffer[m_position++ - m_bufferStart] : kEnd; }
    int Tell() const override { return m_position; }

private:
    void MoveTo(int position) override;
    int Buffered() const { return m_bufferEnd - m_position; }
    void DropBuffer() { m_bufferStart = m_bufferEnd = m_position; }
    int TakeBuffered(uint8_t* out, int count);
    bool Refill();

    std::shared_ptr<SharedFile> m_file;
    int m_offset;
    int m_capacity;
    std::unique_ptr<uint8_t[]> m_buffer;
    // Positions in this stream; the buffer holds start..end, and the position always lies between the two.
    int m_bufferStart = 0;
    int m_position = 0;
    int m_bufferEnd = 0;
};
