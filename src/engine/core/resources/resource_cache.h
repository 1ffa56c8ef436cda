// Shares models or fonts by name. The first object of a name is its master and stays cached when nobody uses it;
// later ones are copies, which die with their share.
#pragma once

#include "base/name_map.h"
#include "engine/core/common/engine_object.h"

#include <list>
#include <memory>
#include <string>
#include <string_view>

class ResourceCache {
public:
    ~ResourceCache() { Clear(); }

    /// The master of that name or null, without taking a share.
    VResource* Find(std::string_view name);
    /// The same, taking a share of it.
    VResource* ShareMaster(std::string_view name);

    /// Takes the object over and hands out a share of it: as the master if the name is new, else as a copy.
    template <class Resource>
    Resource* Add(std::string_view name, std::unique_ptr<Resource> object)
    {
        Resource* const added = object.get();
        Adopt(name, std::move(object));
        return added;
    }

    /// Gives a share back; an unknown object is ignored. With `purge` a master leaves the cache at once, and is deleted
    /// as soon as neither it nor a copy of it is in use.
    void Release(const VResource* object, bool purge = false);

    /// Ages the unused masters, and deletes the first one that had already been idle `threshold` times.
    void PurgeUnused(int threshold);
    /// Deletes the copies and then the masters, whoever may still hold them.
    void Clear();

private:
    struct Entry {
        std::string name;
        std::unique_ptr<VResource> master;
        int shareCount = 0;
        int idleCount = 0;
        bool purged = false;
    };
    using EntryRef = std::list<Entry>::iterator;

    struct Share {
        EntryRef entry;
        std::unique_ptr<VResource> copy; ///< Null for a share of the master.

        const VResource* Object() const { return copy ? copy.get() : entry->master.get(); }
    };

    EntryRef FindEntry(std::string_view name);
    void Purge(EntryRef entry);
    void Adopt(std::string_view name, std::unique_ptr<VResource> object);
    void TakeShare(EntryRef entry, std::unique_ptr<VResource> copy);
    void DropShare(std::list<Share>::iterator share);
    void DropEntry(EntryRef entry);

    std::list<Entry> m_entries;      ///< Oldest first.
    NameMap<EntryRef> m_entryOfName; ///< Without the purged ones.
    std::list<Share> m_shares;
};
