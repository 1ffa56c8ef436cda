// What has been said, and what is known of other users.
#pragma once

#include "gamedata/records/social_records.h"
#include "gamedata/records/user_record.h"
#include "gamedata/state/friend_list.h"

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <vector>

struct ChatHistoryLine {
    std::string text;
    uint32_t colour = 0;
};

/// The names that a chat line's target field offers (community/chat/chat_targets.h).
struct ChatTargetNames {
    std::vector<std::string> fixed;  ///< Those of the screen shown.
    std::vector<std::string> recent; ///< Whisper names, oldest first.
    std::string current;
};

struct ChatState {
    /// Of the room and its round, oldest first; reports and saves are made of it.
    std::vector<ChatHistoryLine> history;
    std::vector<std::string> sentLines; ///< What the user has typed, oldest first.
    std::vector<std::string> ignored;   ///< Nicknames whose lines are dropped.
    ChatTargetNames targets;

    bool IsIgnored(std::string_view nickname) const
    {
        return std::find(ignored.begin(), ignored.end(), nickname) != ignored.end();
    }

    /// Takes the first equal nickname off the list, or puts it at the end. Whether it is on the list now.
    bool ToggleIgnored(std::string_view nickname)
    {
        if (const auto found = std::find(ignored.begin(), ignored.end(), nickname); found != ignored.end()) {
            ignored.erase(found);
            return false;
        }
        ignored.emplace_back(nickname);
        return true;
    }
};

/// The server's answer to a request for a user's information.
struct UserInfoCacheEntry {
    uint32_t received = 0; ///< The frame stamp.
    UserInfoRecord record;
    std::vector<SpecialTrophyEntry> specialTrophies;
    uint32_t guildPoints = 0;
    uint32_t contribution = 0;
};

class UserInfoCache {
public:
    UserInfoCacheEntry* Find(UserNumber user);
    const UserInfoCacheEntry* Find(UserNumber user) const;
    /// Under the user number of its record, in place of an older one.
    void Store(UserInfoCacheEntry entry);
    /// kNoUser removes everybody.
    void Remove(UserNumber user);

private:
    std::map<UserNumber, UserInfoCacheEntry> m_entries;
};

struct SocialState {
    UserInfoCache userCache;
    CFriendList friends;
    std::map<std::string, FriendRecord, std::less<>> friendsByName; ///< By log-in name; apart from the friend list.
    std::list<MailEntry> mail;
    UserFormBlock userFormBlock;
    std::list<GuildMemberEntry> guildMembers;
};
