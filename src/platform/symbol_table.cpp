/*
 * Finds the function around an address by reading the ELF section tables from the object's file.
 * The dynamic loader supplies the object and its load bias; the file's header is then checked, one
 * symbol table is chosen and its entries are searched in blocks. Working data sits on the stack or
 * in the caller's `FileSymbol`, and reads name their offset, so no file position has to be kept.
 * The caller should use the symbol only when the result is true.
 */
#include "platform/symbol_table.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <span>
#include <unistd.h>

namespace {

/// The program's own file, whatever its name was when it started.
constexpr const char* kProgramFile = "/proc/self/exe";

/// Read at a time: enough to keep the reads few, little enough for a spare signal stack.
constexpr size_t kSymbolsPerRead = 256;

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const char* path) : m_file(open(path, O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFile()
    {
        if (m_file >= 0)
            close(m_file);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool IsOpen() const { return m_file >= 0; }

    // A short read counts as a failure, so a cut-off file cannot leave a structure half filled.
    bool Read(void* to, size_t size, uint64_t offset) const
    {
        return pread(m_file, to, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
    }

    /// What there is at `offset`, as much as fits; the count, or 0.
    size_t ReadSome(void* to, size_t size, uint64_t offset) const
    {
        return static_cast<size_t>(std::max<ssize_t>(pread(m_file, to, size, static_cast<off_t>(offset)), 0));
    }

private:
    int m_file;
};

/// A table of symbols of one kind and the section of their names.
struct SymbolTable {
    ElfW(Shdr) symbols;
    ElfW(Shdr) names;
};

bool ReadSection(const ReadOnlyFile& file, const ElfW(Ehdr) & header, size_t index, ElfW(Shdr) & section)
{
    // The index may come from the file itself, as `sh_link` does, so it is checked against the
    // section count.
    return index < header.e_shnum && file.Read(&section, sizeof section, header.e_shoff + index * header.e_shentsize);
}

bool FindTable(const ReadOnlyFile& file, const ElfW(Ehdr) & header, uint32_t type, SymbolTable& table)
{
    for (size_t i = 0; i < header.e_shnum; ++i) {
        if (!ReadSection(file, header, i, table.symbols))
            return false;
        // `FindIn` steps through the table by the size of this structure, so entries of another
        // size cannot be used. The first table that fits decides, even if its names turn out to be
        // unusable.
        if (table.symbols.sh_type == type && table.symbols.sh_entsize == sizeof(ElfW(Sym)))
            return ReadSection(file, header, table.symbols.sh_link, table.names) && table.names.sh_type == SHT_STRTAB;
    }
    return false;
}

// Undefined entries are imports whose code lies in another object. A function at 0x100 of size
// 0x20 covers 0x100 to 0x11F; one of size 0 covers just its first byte. Comparing the start first
// keeps the unsigned subtraction from wrapping.
bool IsFunctionAt(const ElfW(Sym) & entry, uintptr_t wanted)
{
    const unsigned type = ELF64_ST_TYPE(entry.st_info);
    return (type == STT_FUNC || type == STT_GNU_IFUNC) && entry.st_shndx != SHN_UNDEF && entry.st_value <= wanted &&
           wanted - entry.st_value < std::max<uint64_t>(entry.st_size, 1);
}

// The table need not be sorted by address, so it is read to the end. Where functions overlap, the
// one that starts latest wins: with 0x100 of size 0x80 and 0x140 of size 0x10, address 0x148
// belongs to the second.
bool FindIn(const ReadOnlyFile& file, const SymbolTable& table, uintptr_t wanted, FileSymbol& symbol)
{
    const size_t count = table.symbols.sh_size / sizeof(ElfW(Sym));
    ElfW(Sym) entries[kSymbolsPerRead];
    ElfW(Sym) best{};
    bool found = false;
    for (size_t first = 0; first < count; first += kSymbolsPerRead) {
        // The last block is usually shorter: 600 entries are read as 256, 256 and 88.
        const size_t n = std::min(kSymbolsPerRead, count - first);
        if (!file.Read(entries, n * sizeof(ElfW(Sym)), table.symbols.sh_offset + first * sizeof(ElfW(Sym))))
            return false;
        for (const ElfW(Sym) & entry : std::span(entries, n)) {
            if (IsFunctionAt(entry, wanted) && (!found || entry.st_value > best.st_value)) {
                best = entry;
                found = true;
            }
        }
    }
    if (!found || best.st_name == 0 || best.st_name >= table.names.sh_size)
        return false;
    // Leaves a byte for the closing zero and stays within the names section. The read may run into
    // later names, but the zero that ends this one in the file hides them.
    const size_t room = std::min<uint64_t>(FileSymbol::kMaxName - 1, table.names.sh_size - best.st_name);
    const size_t read = file.ReadSome(symbol.name, room, table.names.sh_offset + best.st_name);
    symbol.name[read] = '\0';
    symbol.offset = wanted - best.st_value;
    return symbol.name[0] != '\0';
}

} // namespace

bool FindFileSymbol(const char* path, uintptr_t loadBias, uintptr_t address, FileSymbol& symbol)
{
    const ReadOnlyFile file(path);
    ElfW(Ehdr) header{};
    if (!file.IsOpen() || !file.Read(&header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(ElfW(Shdr)))
        return false;
    SymbolTable table{};
    // The exports are tried only if no usable full table exists, not when that table lacks the
    // address. Subtracting the bias gives the file's own address: 0x555555555149 loaded at bias
    // 0x555555554000 becomes 0x1149.
    return (FindTable(file, header, SHT_SYMTAB, table) || FindTable(file, header, SHT_DYNSYM, table)) &&
           FindIn(file, table, address - loadBias, symbol);
}

bool FindLoadedSymbol(uintptr_t address, FileSymbol& symbol)
{
    Dl_info info{};
    link_map* object = nullptr;
    // The link map is needed for `l_addr`, the true load bias. The base address in `info` differs
    // from it when an object's own addresses do not start at 0.
    if (dladdr1(reinterpret_cast<void*>(address), &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) == 0 ||
        !object)
        return false;
    // The loader lists the main program under an empty name.
    const char* path = object->l_name && object->l_name[0] ? object->l_name : kProgramFile;
    return FindFileSymbol(path, object->l_addr, address, symbol);
}
