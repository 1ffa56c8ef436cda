// Lets content be asked for by its file name alone, whatever folder it is stored in.
#pragma once

#include "base/name_map.h"

#include <deque>

class BareNameIndex {
public:
    /// The first path given for a file name keeps it.
    void AddBareName(std::string_view path);
    void Clear();
    /// Room for that many names, so that adding them moves none.
    void Reserve(size_t names) { m_pathOfName.reserve(names); }

    /// The lower-case path known for the name's last part, or else the name itself.
    std::string_view Resolve(std::string_view name) const;

    /// Adds every file below a disk folder, whose name ends in "/".
    void IndexDirectory(std::string_view folder);
    /// Adds every word of a text file.
    void LoadBareNameList(std::string_view listFile);
    /// Writes one path a line.
    bool SaveBareNameList(std::string_view listFile) const;

private:
    std::deque<std::string> m_paths;
    /// Keys and values look into m_paths.
    std::unordered_map<std::string_view, std::string_view, NoCaseHash, NoCaseEqual> m_pathOfName;
};
