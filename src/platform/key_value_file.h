// The text form of the settings and of the registry: lines of `key = value`. Blank lines and lines that begin with '#'
// or ';' say nothing. Values are taken as they stand, less the blanks around them.
#pragma once

#include "base/name_map.h"

class KeyValueFile {
public:
    /// Reads the file. A missing one is empty; so is a damaged one, which is logged when it is first seen.
    void Load(const std::string& path);

    /// False if the write fails. A damaged file is never written over: it is the user's to mend or delete.
    bool Save() const;

    /// Keys ignore case.
    const std::string* Find(std::string_view key) const { return FindValue(m_values, key); }
    /// Neither text may hold a control character.
    void Set(std::string_view key, std::string_view value) { m_values[std::string(key)] = value; }

    const std::string& Path() const { return m_path; }

private:
    /// Returns the number of the first bad line, or 0.
    int Parse(std::string_view text);

    std::string m_path;
    NoCaseNameMap<std::string> m_values;
    bool m_damaged = false;
};
