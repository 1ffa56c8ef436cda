#include "platform/shared_library.h"

#include "platform/files.h"
#include "platform/log.h"

#include <algorithm>
#include <dlfcn.h>
#include <link.h>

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

std::vector<std::string> SharedLibrary::ListLoaded()
{
    std::vector<std::string> files;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* list) {
            static_cast<std::vector<std::string>*>(list)->emplace_back(library->dlpi_name);
            return 0;
        },
        &files);
    return files;
}

void SharedLibrary::KeepLoadedSince(const std::vector<std::string>& earlier)
{
    for (const std::string& file : ListLoaded())
        if (!file.empty() && std::find(earlier.begin(), earlier.end(), file) == earlier.end())
            dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

void* SharedLibrary::FindSymbol(const char* name) const
{
    return dlsym(m_handle, name);
}
