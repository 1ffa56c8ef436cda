// The schools that users can say they belong to, from the optional file "school.txt": one school a line, its decimal
// id, a blank and its CP949 name. The file is read once, on first use, and the school search dialog and the names
// beside users share what was read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SchoolEntry {
    uint32_t id = 0;
    std::string name; ///< As written, with the branch in brackets.
};

class SchoolList {
public:
    static constexpr size_t kLongestLine = 8191;
    static constexpr size_t kLongestId = 63;
    static constexpr size_t kLongestName = 127;

    /// Lines that are too long, whose id is no number above 0, or that have no name are passed over.
    static SchoolList Parse(std::string_view text);

    /// Whether there was a file to read.
    bool IsLoaded() const { return m_loaded; }
    const std::vector<SchoolEntry>& Entries() const { return m_entries; }
    /// The first entry of that id, or null.
    const SchoolEntry* Find(uint32_t id) const;
    /// The entries whose names hold `part` (bytes, case counts), in file order; at most `limit` + 1, so that the
    /// caller can tell that there are more.
    std::vector<const SchoolEntry*> Search(std::string_view part, size_t limit) const;

private:
    std::vector<SchoolEntry> m_entries;
    bool m_loaded = false;
};

/// The list of the game's school file, read on the first call.
const SchoolList& GetSchoolList();
/// Makes the next GetSchoolList read the file again, as when other content has been mounted.
void ForgetSchoolList();

/// The name of the school without the branch in brackets. Empty if the id or the file is missing.
std::string FindSchoolName(uint32_t schoolId);
