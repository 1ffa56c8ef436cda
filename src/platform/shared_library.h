// A library loaded at run time, for as long as this object lives.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SharedLibrary {
public:
    /// Loads a path, or a bare name from where the system keeps its libraries. Null, with a log line, when that fails.
    static std::unique_ptr<SharedLibrary> Load(std::string_view name);
    /// Likewise, from the program's own folder.
    static std::unique_ptr<SharedLibrary> LoadBesideProgram(std::string_view fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    ~SharedLibrary();

    /// Keeps the library that holds an address, if any does, from being unloaded before the process ends.
    static void KeepLoaded(const void* address);
    /// The files of every library in the process now, the program's own included.
    static std::vector<std::string> ListLoaded();
    /// Keeps every library that has come since `earlier` (a list from ListLoaded) until the process ends.
    static void KeepLoadedSince(const std::vector<std::string>& earlier);

    /// An exported function, or null.
    template <class Function>
    Function* Find(const char* name) const
    {
        return reinterpret_cast<Function*>(FindSymbol(name));
    }

private:
    explicit SharedLibrary(void* handle) : m_handle(handle) {}
    void* FindSymbol(const char* name) const;

    void* m_handle;
};
