#include "platform/shared_library.h"

#include "platform/files.h"
#include "platform/log.h"

#include <dlfcn.h>

std::unique_ptr<SharedLibrary> SharedLibrary::Load(std::string_view name)
{
    void* handle = dlopen(std::string(name).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        Log("Cannot load %s: %s", name, dlerror());
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

std::unique_ptr<SharedLibrary> SharedLibrary::LoadBesideProgram(std::string_view fileName)
{
    return Load(ProgramFolder() + '/' + std::string(fileName));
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
