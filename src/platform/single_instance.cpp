#include "platform/single_instance.h"

#include "base/format.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/registry.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

/// One that is the user's own, so that nobody else can hold the lock.
std::string LockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && FolderExists(runtime))
        return std::string(runtime) + "/zelvo";
    const std::string registry = VRegistryKey::StorePath();
    return registry.substr(0, registry.rfind('/'));
}

} // namespace

// One named pipe is both the lock and the way to its holder.
SingleInstance::SingleInstance(std::string_view name)
{
    const std::string folder = LockFolder();
    const std::string path = FormatList("%s/%s", {folder, name});
    MakeFolder(folder);
    if (mkfifo(path.c_str(), S_IRUSR | S_IWUSR) == 0 || errno == EEXIST)
        m_pipe = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (m_pipe < 0)
        throw VSysException(FormatText("Cannot make the lock %s: %s", path, std::strerror(errno)));

    m_first = flock(m_pipe, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    if (!m_first)
        std::ignore = write(m_pipe, "!", 1);
}

SingleInstance::~SingleInstance()
{
    close(m_pipe);
}

bool SingleInstance::TakeRequest() const
{
    char requests[64];
    return read(m_pipe, requests, sizeof requests) > 0;
}
