// Buffered reading of a stretch of a file that several streams, on several threads, may share.
#pragma once

#include "engine/core/files/stream.h"

#include <memory>
#include <string_view>

/// A file that can be read at any offset from any thread.
class SharedFile {
public:
    /// Null if there is no such file, or it is too large for a stream.
    static std::shared_ptr<SharedFile> OpenOnDisk(std::string_view path);
    static std::shared_ptr<SharedFile> FromStream(std::unique_ptr<VStream> stream);

    virtual ~SharedFile() = default;
    virtual int Size() const = 0;
    /// Tells how many bytes it got.
    virtual int ReadAt(int offset, uint8_t* buffer, int count) = 0;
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
