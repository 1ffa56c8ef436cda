// The player's friends as the game server reports them. Packet handlers refill it, and screens look people up in it.
// The session holds it (`SocialState::friends`), so that it ends with the log-out.
#pragma once

#include "gamedata/records/social_records.h"

#include <map>
#include <string>
#include <string_view>

/// A record stays where it is until Clear, and callers change its flags and memo in place.
class CFriendList {
public:
    /// By log-in name, byte for byte.
    using Map = std::map<std::string, FriendRecord>;

    /// Overwrites the friend with exactly that log-in name, if there is one.
    void AddFriend(const FriendRecord& record) { m_friends[record.loginName.Str()] = record; }
    void Clear() { m_friends.clear(); }

    // Each gives the first match in the map's order, or null. Names are compared without regard to case.
    FriendRecord* Find(std::string_view loginName);
    FriendRecord* FindByName(std::string_view nickname);
    FriendRecord* FindById(UserNumber userNumber);

    size_t GetCount() const { return m_friends.size(); }
    Map& GetMap() { return m_friends; }
    const Map& GetMap() const { return m_friends; }

private:
    Map m_friends;
};
