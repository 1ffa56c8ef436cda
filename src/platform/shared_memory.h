// A named block of shared memory that another process has made, such as the launcher's hand-off block.
#pragma once

#include "base/bytes.h"

class CSharedMemory {
public:
    static constexpr size_t kMaxWrite = 4096;

    CSharedMemory() = default;
    CSharedMemory(const CSharedMemory&) = delete;
    CSharedMemory& operator=(const CSharedMemory&) = delete;
    ~CSharedMemory() { Close(); }

    /// Opens the POSIX shared-memory object "/name". One that belongs to another user is refused.
    bool Open(std::string_view name);
    void Close();

    /// From the start of the block. False, with nothing copied, if none is open or it is too small.
    bool Read(std::span<uint8_t> destination) const;
    bool Write(ByteSpan bytes);

private:
    int m_descriptor = -1;
    size_t m_size = 0;
};
