/*
 * Finds friends by log-in name, nickname or user number, each with the same linear scan.
 */
#include "gamedata/state/friend_list.h"

#include "base/text.h"

namespace {

// The map's own lookup tells case apart and knows only log-in names, so the records are tested one
// by one. The result points into the map itself.
FriendRecord* FindFirst(CFriendList::Map& friends, auto matches)
{
    for (auto& [loginName, record] : friends)
        if (matches(record))
            return &record;
    return nullptr;
}

} // namespace

FriendRecord* CFriendList::Find(std::string_view loginName)
{
    return FindFirst(m_friends, [&](const FriendRecord& record) { return EqualsNoCase(record.loginName, loginName); });
}

FriendRecord* CFriendList::FindByName(std::string_view nickname)
{
    return FindFirst(m_friends, [&](const FriendRecord& record) { return EqualsNoCase(record.nickname, nickname); });
}

FriendRecord* CFriendList::FindById(UserNumber userNumber)
{
    return FindFirst(m_friends, [&](const FriendRecord& record) { return record.userNumber == userNumber; });
}
