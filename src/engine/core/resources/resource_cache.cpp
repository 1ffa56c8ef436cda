/*
 * Keeps named objects in one list of entries and each use of them in a second list of shares, with
 * a name index over the entries not purged. Adding or sharing an object appends a share and raises
 * its entry's count; releasing finds a share by the object's address and undoes that. An entry at
 * zero stays cached until it ages out, is purged or the cache is cleared.
 */
#include "engine/core/resources/resource_cache.h"

#include <algorithm>
#include <utility>

VResource* ResourceCache::Find(std::string_view name)
{
    const EntryRef entry = FindEntry(name);
    return entry == m_entries.end() ? nullptr : entry->master.get();
}

VResource* ResourceCache::ShareMaster(std::string_view name)
{
    const EntryRef entry = FindEntry(name);
    if (entry == m_entries.end())
        return nullptr;
    TakeShare(entry, nullptr);
    return entry->master.get();
}

void ResourceCache::Release(const VResource* object, bool purge)
{
    if (purge) {
        const auto isMaster = [&](const Entry& entry) { return entry.master.get() == object; };
        if (const EntryRef entry = std::find_if(m_entries.begin(), m_entries.end(), isMaster);
            entry != m_entries.end()) {
            // From here on an object added under this name becomes a new master. An entry still in
            // use goes on below to give back one share.
            Purge(entry);
            if (entry->shareCount == 0)
                return DropEntry(entry);
        }
    }
    const auto holdsObject = [&](const Share& share) { return share.Object() == object; };
    if (const auto share = std::find_if(m_shares.begin(), m_shares.end(), holdsObject); share != m_shares.end())
        DropShare(share);
}

void ResourceCache::PurgeUnused(int threshold)
{
    // With a threshold of 2, an unused entry survives two calls (counts 0 and 1) and goes in the
    // third. Entries after the deleted one do not age in that call.
    for (EntryRef entry = m_entries.begin(); entry != m_entries.end(); ++entry)
        if (entry->shareCount == 0 && entry->idleCount++ >= threshold)
            return DropEntry(entry);
}

void ResourceCache::Clear()
{
    while (!m_shares.empty())
        DropShare(m_shares.begin());
    while (!m_entries.empty())
        DropEntry(m_entries.begin());
}

ResourceCache::EntryRef ResourceCache::FindEntry(std::string_view name)
{
    const EntryRef* const entry = FindValue(m_entryOfName, name);
    return entry ? *entry : m_entries.end();
}

void ResourceCache::Purge(EntryRef entry)
{
    // By a second call the name may belong to a newer entry, which must stay indexed.
    if (!std::exchange(entry->purged, true))
        m_entryOfName.erase(entry->name);
}

void ResourceCache::Adopt(std::string_view name, std::unique_ptr<VResource> object)
{
    if (const EntryRef entry = FindEntry(name); entry != m_entries.end())
        return TakeShare(entry, std::move(object));
    const EntryRef added = m_entries.insert(m_entries.end(), Entry{std::string(name), std::move(object)});
    m_entryOfName.emplace(name, added);
    TakeShare(added, nullptr);
}

void ResourceCache::TakeShare(EntryRef entry, std::unique_ptr<VResource> copy)
{
    ++entry->shareCount;
    entry->idleCount = 0;
    m_shares.push_back({entry, std::move(copy)});
}

// In both of these the object dies only after it has left the lists, since its destructor may release others.

void ResourceCache::DropShare(std::list<Share>::iterator share)
{
    const EntryRef entry = share->entry;
    std::unique_ptr<VResource> copy = std::move(share->copy);
    m_shares.erase(share);
    copy.reset();
    // The count falls only after the copy's destructor has run, so a nested release cannot drop
    // this entry meanwhile.
    if (--entry->shareCount == 0 && entry->purged)
        DropEntry(entry);
}

void ResourceCache::DropEntry(EntryRef entry)
{
    const std::unique_ptr<VResource> master = std::move(entry->master);
    Purge(entry);
    m_entries.erase(entry);
}
