/*
 * Reads the school list from the game's resources and looks schools up in it. GetSchoolList fills
 * one shared list on first use through Parse, which checks ids with ParseId and shortens names
 * with CutName. FindSchoolName searches that same list. Find and Search give pointers into the
 * list, so for the shared one these, like the reference from GetSchoolList, hold only until
 * ForgetSchoolList.
 */
#include "gamedata/school_names.h"

#include "base/bytes.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/log.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr std::string_view kSchoolFile = "school.txt";

std::optional<SchoolList> g_schools;

/// Decimal digits only, and a value that fits.
std::optional<uint32_t> ParseId(std::string_view text)
{
    if (text.empty() || text.size() > SchoolList::kLongestId ||
        !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    uint32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Digits alone do not bound the value: 4294967296 passes the test above and sets the error
    // here. Id 0 is refused because FindSchoolName takes it for no school.
    if (error != std::errc() || end != text.data() + text.size() || id == 0)
        return std::nullopt;
    return id;
}

/// Cuts at a character boundary: a CP949 lead byte is never left without its trail byte.
std::string CutName(std::string_view name)
{
    size_t end = 0;
    while (end < name.size()) {
        const size_t width = static_cast<unsigned char>(name[end]) >= 0x81 && end + 1 < name.size() ? 2 : 1;
        // After 126 bytes, a two-byte character would make 128, so the name ends at 126.
        if (end + width > SchoolList::kLongestName)
            break;
        end += width;
    }
    return std::string(name.substr(0, end));
}

} // namespace

SchoolList SchoolList::Parse(std::string_view text)
{
    SchoolList list;
    list.m_loaded = true;
    size_t skipped = 0;
    for (const std::string_view line : SplitText(text, "\r\n")) {
        if (line.empty())
            continue;
        const size_t blank = line.find(' ');
        const std::optional<uint32_t> id = ParseId(line.substr(0, blank));
        // Without a blank, blank + 1 would wrap to 0 and the id itself would pass for the name.
        const std::string_view name = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        if (line.size() > kLongestLine || !id || name.empty()) {
            ++skipped;
            continue;
        }
        list.m_entries.push_back({*id, CutName(name)});
    }
    if (skipped > 0)
        LogLine(FormatText("%s: %d lines passed over", kSchoolFile, static_cast<int>(skipped)));
    return list;
}

const SchoolEntry* SchoolList::Find(uint32_t id) const
{
    const auto found = std::ranges::find(m_entries, id, &SchoolEntry::id);
    return found != m_entries.end() ? &*found : nullptr;
}

std::vector<const SchoolEntry*> SchoolList::Search(std::string_view part, size_t limit) const
{
    std::vector<const SchoolEntry*> found;
    for (const SchoolEntry& entry : m_entries) {
        if (entry.name.find(part) == std::string::npos)
            continue;
        found.push_back(&entry);
        // Tested after the append, so a limit of 50 stops at 51 entries.
        if (found.size() > limit)
            break;
    }
    return found;
}

const SchoolList& GetSchoolList()
{
    if (!g_schools) {
        const VResourceManager* resources = VResourceManager::Find();
        const std::unique_ptr<VStream> file = resources ? resources->OpenFile(kSchoolFile) : nullptr;
        // A missing file is remembered too, as a list that is not loaded, and is not looked for
        // again until ForgetSchoolList.
        g_schools = file ? SchoolList::Parse(AsText(file->ReadAll())) : SchoolList();
    }
    return *g_schools;
}

void ForgetSchoolList()
{
    g_schools.reset();
}

std::string FindSchoolName(uint32_t schoolId)
{
    const SchoolEntry* entry = schoolId != 0 ? GetSchoolList().Find(schoolId) : nullptr;
    // Without a bracket, find gives npos and the whole name is kept; "ABC(2)" gives "ABC".
    return entry ? entry->name.substr(0, entry->name.find('(')) : std::string();
}
