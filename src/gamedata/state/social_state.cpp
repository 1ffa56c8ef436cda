/*
 * Keeps one entry per user number, in a map that UserInfoCache owns.
 */
#include "gamedata/state/social_state.h"

#include "gamedata/find.h"

UserInfoCacheEntry* UserInfoCache::Find(UserNumber user)
{
    return FindValue(m_entries, user);
}

const UserInfoCacheEntry* UserInfoCache::Find(UserNumber user) const
{
    return FindValue(m_entries, user);
}

void UserInfoCache::Store(UserInfoCacheEntry entry)
{
    // The key comes from the record itself, so no caller can file it under another number.
    const UserNumber user = entry.record.info.userNumber;
    m_entries[user] = std::move(entry);
}

void UserInfoCache::Remove(UserNumber user)
{
    if (user == kNoUser)
        m_entries.clear();
    else
        m_entries.erase(user);
}
