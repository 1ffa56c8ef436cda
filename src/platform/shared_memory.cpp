#include "platform/shared_memory.h"

#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

bool CSharedMemory::Open(std::string_view name)
{
    Close();
    m_descriptor = shm_open(('/' + std::string(name)).c_str(), O_RDWR, 0);
    struct stat status = {};
    if (m_descriptor < 0 || fstat(m_descriptor, &status) != 0 || status.st_uid != geteuid()) {
        Close();
        return false;
    }
    m_size = status.st_size;
    return true;
}

void CSharedMemory::Close()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
    m_size = 0;
}

bool CSharedMemory::Read(std::span<uint8_t> destination) const
{
    return destination.size() <= m_size &&
           pread(m_descriptor, destination.data(), destination.size(), 0) == std::ssize(destination);
}

bool CSharedMemory::Write(ByteSpan bytes)
{
    return bytes.size() <= std::min(m_size, kMaxWrite) &&
           pwrite(m_descriptor, bytes.data(), bytes.size(), 0) == std::ssize(bytes);
}
