// A content file that has to be there.
#pragma once

#include "base/bytes.h"
#include "engine/core/files/stream.h"

#include <memory>
#include <string_view>

/// Reads through the process's resource manager. While it is closed every query answers -1.
class CFileStream {
public:
    CFileStream() = default;
    /// Reads the whole file into memory; throws VAppException if it is missing.
    explicit CFileStream(std::string_view name);

    /// Null if the file is missing.
    VStream* Open(std::string_view name, int bufferSize);
    void Close() { m_stream.reset(); }

    int Read(void* buffer, int count) { return m_stream ? m_stream->Read(buffer, count) : kClosed; }
    int ReadByte() { return m_stream ? m_stream->ReadByte() : kClosed; }
    Bytes ReadAll() { return m_stream ? m_stream->ReadAll() : Bytes(); }
    int Tell() const { return m_stream ? m_stream->Tell() : kClosed; }
    void Seek(int offset, SeekOrigin origin = SeekOrigin::Start);
    int GetLength() const { return m_stream ? m_stream->Size() : kClosed; }

private:
    static constexpr int kClosed = -1;

    std::unique_ptr<VStream> m_stream;
};
