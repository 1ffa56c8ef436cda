// Lets content be asked for by its file name alone, whatever folder it is stored in.
#pragma once

#include "base/name_table.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

class BareNameIndex {
public:
    /// The first path given for a file name keeps it.
    void AddBareName(std::string_view path);
    /// The same for each in turn.
    void AddBareNames(std::span<const std::string_view> paths);
    void Clear();
    /// Room for that many names, so that adding them rebuilds nothing.
    void Reserve(size_t names)
    {
        m_pathOfName.Reserve(names);
        m_paths.reserve(names);
    }

    /// The lower-case path known for the name's last part, or else the name itself.
    std::string_view Resolve(std::string_view name) const;

    /// Adds every file below a disk folder, whose name ends in "/".
    void IndexDirectory(std::string_view folder);
    /// Adds every word of a text file.
    void LoadBareNameList(std::string_view listFile);
    /// Writes one path a line.
    bool SaveBareNameList(std::string_view listFile) const;

private:
    /// `hash` is that of the path's bare name.
    void Add(std::string_view path, uint32_t hash);
    /// A lower-case copy of the path, among the others, where it stays until Clear.
    std::string_view StoreLowerCase(std::string_view path);

    /// The paths' characters, back to back in blocks that never move.
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_blockEnd = nullptr;
    size_t m_blockRoom = 0;
    std::vector<std::string_view> m_paths; ///< in the order they were added
    struct BareNameOfPath {
        std::string_view operator()(std::string_view path) const { return path.substr(path.rfind('/') + 1); }
    };
    /// Each path, in the blocks, by its bare name.
    NoCaseNameTable<std::string_view, BareNameOfPath> m_pathOfName;
};
