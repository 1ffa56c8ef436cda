// All that the server knows: users, game servers, their channels and rooms. Only rooms come and go, so a reference to
// anything else holds for as long as the world does.
#pragma once

#include "devkit/server/connection.h"
#include "gamedata/records/owned_records.h"
#include "gamedata/records/room_records.h"
#include "gamedata/records/server_records.h"
#include "gamedata/records/social_records.h"
#include "gamedata/records/user_record.h"

#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>

namespace stand_in {

struct Channel;
struct GameServer;
struct Room;
struct RoundInPlay;

/// The owner of an account, or one of the regulars: scripted golfers who are always online.
struct User {
    UserInfoBlock info;
    RoundStatsRecord stats;
    TrophyTable trophies;
    /// The best score against par on each course played to its end, by course number.
    std::map<uint8_t, int8_t> courseBests;
    SelectionBlock selection;
    std::vector<EquipmentRecord> characters;
    std::vector<OwnedCaddieRecord> caddies;
    std::vector<OwnedItemRecord> items;
    std::vector<ItemTypeId> titles; ///< Owned, in ascending order.
    /// The kind of each equipment save that was heard (packet 58), oldest first: for a test to read.
    std::vector<uint8_t> equipmentSaves;

    std::string passwordHash; ///< Empty for a regular.
    std::string ticket;       ///< From the log-in server, for the game servers. Empty until the first log-in.

    Connection* link = nullptr; ///< To the game server.
    GameServer* server = nullptr;
    Channel* channel = nullptr;
    Room* room = nullptr;
    std::weak_ptr<RoundInPlay> watching; ///< The round that the user follows as an observer.
    Team team = kRedTeam;
    bool ready = false;
    bool away = false;
    bool takesWhispers = true;
    bool isGuest = false; ///< A regular who has no room of their own, and visits those of real players.
    /// Has given a running round up and is still on its screen until the room list is back: hears nothing of the
    /// channel.
    bool leavingARound = false;
    /// Counts the family rounds that the client said it began; only the last is paid its experience.
    uint32_t familyRounds = 0;
    /// Counts the client's notes that every caddie lesson was done without a skip (packet 81): for a test to read.
    uint32_t lessonsDone = 0;

    UserNumber Number() const { return info.userNumber; }
    bool IsRegular() const { return passwordHash.empty(); }
    bool IsOnline() const { return server != nullptr; }
    bool IsMaster() const;
    /// In a room whose round has begun, or still leaving one: the lobby's lists are not sent to them.
    bool IsInRound() const;
    /// The chosen one. Whoever is online has one.
    const EquipmentRecord& Character() const;

    /// Lost on a user without a link.
    void Send(const CPacketWriter& packet) const;
    /// A line in the chat view.
    void Notify(std::string_view text) const;
};

struct Room {
    LobbyRoomEntry settings;    ///< But for the count of players.
    std::vector<User*> players; ///< By seat; never empty.
    User* master = nullptr;
    std::shared_ptr<RoundInPlay> round; ///< From the start of a round; its players are those of the room.

    bool IsFull() const { return players.size() >= settings.maxPlayers; }
    int TeamSize(Team team) const;
    void Send(const CPacketWriter& packet) const;
};

struct Channel {
    LobbyChannelEntry entry;  ///< But for the count of users.
    std::vector<User*> users; ///< Also those in its rooms.
    std::list<Room> rooms;

    Room* FindRoom(uint32_t number);
    void Send(const CPacketWriter& packet) const;
};

struct GameServer {
    ServerEntry entry; ///< But for the count of users.
    std::deque<Channel> channels;
};

struct Friendship {
    User* asker = nullptr;
    User* asked = nullptr;
    bool accepted = false;
    std::string askerMemo, askedMemo; ///< What each keeps beside the other's name.

    /// Null for somebody who has no part in it.
    User* FriendOf(const User& user) const { return &user == asker ? asked : &user == asked ? asker : nullptr; }
};

/// What is to happen later.
class Agenda {
public:
    void After(uint32_t ms, std::function<void()> action);
    void RunWhatIsDue();

private:
    std::multimap<uint64_t, std::function<void()>> m_actions; ///< By `Clock::NowUs`.
};

struct World {
    std::deque<User> users;
    std::deque<GameServer> servers;
    std::vector<Friendship> friendships;
    Agenda agenda;
    /// The strokes of each hole of the last round that came to its end, by player.
    std::map<UserNumber, std::vector<uint8_t>> lastCards;
    /// The kinds of the offline rounds that the clients said they began (0 a practice, 1 a family round), oldest first;
    /// for the tests.
    std::vector<uint8_t> offlineRounds;
    /// Where the ranking server listens, on loopback; 0 while it does not.
    uint16_t rankingPort = 0;
    /// The notes that wait for their addressees' next log-in.
    std::map<UserNumber, std::vector<MailEntry>> mail;
    /// What was given to each user, oldest first.
    std::map<UserNumber, std::vector<GiftRecord>> gifts;
    uint32_t lastGiftSerial = 0;

    /// Both ignore case.
    User* FindByLoginName(std::string_view name);
    User* FindByNickname(std::string_view name);
};

} // namespace stand_in
