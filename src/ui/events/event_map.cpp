#include "ui/events/event_map.h"

#include "base/text.h"

size_t FrEventMap::KeyHash::operator()(KeyView key) const
{
    constexpr size_t kMultiplier = 131;
    auto hash = static_cast<size_t>(key.event);
    for (const char c : key.path)
        hash = hash * kMultiplier + static_cast<unsigned char>(ToLowerAscii(c));
    return hash;
}

bool FrEventMap::KeyEqual::operator()(KeyView a, KeyView b) const
{
    return a.event == b.event && EqualsNoCase(a.path, b.path);
}

void FrEventMap::Add(std::string path, FrEvent event, FrEventMapEntry entry)
{
    FrEventMapEntry& row = m_rows[{std::move(path), event}];
    if (entry.table > row.table)
        row = std::move(entry);
}

const FrEventMapEntry* FrEventMap::FindEntry(std::string_view path, FrEvent event) const
{
    const FrEventMapEntry* named = FindExact({path, event});
    const FrEventMapEntry* catchAll = FindExact({{}, event});
    return named && (!catchAll || named->table >= catchAll->table) ? named : catchAll;
}

const FrEventMapEntry* FrEventMap::FindExact(KeyView key) const
{
    const auto row = m_rows.find(key);
    return row != m_rows.end() ? &row->second : nullptr;
}
