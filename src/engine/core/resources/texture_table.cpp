/*
 * Owns the texture records in one list and indexes them by name and by handle with pointers into
 * it. A list keeps those pointers valid while other records come and go, and a record leaves both
 * indexes before it is destroyed.
 */
#include "engine/core/resources/texture_table.h"

#include "base/text.h"

namespace {

std::string LookUpName(std::string_view name)
{
    // "UI/Icon.TGA" becomes "icon.tga"; without a slash, npos + 1 wraps to 0 and the whole name is
    // kept.
    return ToLowerAscii(name.substr(name.rfind('/') + 1));
}

template <class Index, class Key>
void Unlist(Index& index, const Key& key, const TextureRecord& record)
{
    const auto records = index.find(key);
    std::erase(records->second, &record);
    // No empty vector may stay indexed, since the look-ups call back() and front() unchecked.
    if (records->second.empty())
        index.erase(records);
}

} // namespace

int TextureTable::Add(std::string_view name, int handle, const VPixelEdges& source)
{
    m_records.push_back({LookUpName(name), handle, source});
    TextureRecord& record = m_records.back();
    m_byName[record.name].push_back(&record);
    m_byHandle[handle].push_back(&record);
    return handle;
}

void TextureTable::Remove(const TextureRecord& record)
{
    Unlist(m_byName, record.name, record);
    Unlist(m_byHandle, record.handle, record);
    m_records.remove_if([&](const TextureRecord& other) { return &other == &record; });
}

TextureRecord* TextureTable::Find(std::string_view name) const
{
    const auto records = m_byName.find(LookUpName(name));
    return records == m_byName.end() ? nullptr : records->second.back();
}

TextureRecord* TextureTable::FindByHandle(int handle) const
{
    const auto records = m_byHandle.find(handle);
    return records == m_byHandle.end() ? nullptr : records->second.front();
}
