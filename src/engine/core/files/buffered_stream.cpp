#include "engine/core/files/buffered_stream.h"

#include <algorithm>

int SharedFile::ReadAt(int offset, void* buffer, int count)
{
    const std::lock_guard guard(m_lock);
    if (m_stream->Tell() != offset)
        m_stream->Seek(offset);
    return m_stream->Tell() == offset ? m_stream->Read(buffer, count) : 0;
}

VBufferedStream::VBufferedStream(std::shared_ptr<SharedFile> file, int offset, int size, int bufferSize)
    : VStream(size), m_file(std::move(file)), m_offset(offset), m_capacity(std::max(std::min(size, bufferSize), 1))
{
}

int VBufferedStream::Read(void* buffer, int count)
{
    auto* const out = static_cast<uint8_t*>(buffer);
    count = Available(count);
    int done = TakeBuffered(out, count);
    if (count - done >= m_capacity) {
        const int direct = m_file->ReadAt(m_offset + m_position, out + done, count - done);
        m_position += direct;
        done += direct;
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
