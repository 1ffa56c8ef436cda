#include "platform/shared_library.h"

#include "platform/files.h"
#include "platform/log.h"

#include <dlfcn.h>

std::unique_ptr<SharedLibrary> SharedLibrary::LoadBesideProgram(std::string_view fileName)
{
    const std::string path = ProgramFolder() + '/' + std::string(fileName);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        Log("Cannot load %s: %s", fileName, dlerror());
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary()
{
    dlclose(m_handle);
}

void SharedLibrary::KeepLoaded(const void* address)
{
    Dl_info library{};
    if (dladdr(address, &library))
        dlopen(library.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

void* SharedLibrary::FindSymbol(const char* name) const
{
    return dlsym(m_handle, name);
}
