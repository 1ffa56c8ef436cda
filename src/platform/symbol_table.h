// Names code addresses from the symbol tables of the files that the program and its libraries were loaded from. Those
// name the program's own functions too, which it does not export. Nothing here allocates or locks beyond what the
// dynamic loader does to find an address's object, so a crash handler may use it.
#pragma once

#include <cstddef>
#include <cstdint>

/// The function that holds an address, as the symbol table spells it (mangled).
struct FileSymbol {
    static constexpr size_t kMaxName = 1024;

    /// Ended by a zero; a longer name is cut.
    char name[kMaxName] = {};
    /// Of the address, from the function's start.
    uintptr_t offset = 0;
};

/// Looks for the function that holds `address` in an ELF file that was loaded `loadBias` bytes from where its own
/// addresses say: in its full symbol table where it keeps one, else among its exports. False when the file cannot be
/// read or names no function there.
bool FindFileSymbol(const char* path, uintptr_t loadBias, uintptr_t address, FileSymbol& symbol);

/// The same for an address of this process, in whichever loaded object holds it.
bool FindLoadedSymbol(uintptr_t address, FileSymbol& symbol);
