// Game servers, their channels and the users in a channel.
#pragma once

#include "gamedata/basics/item_id.h"
#include "gamedata/basics/user_basics.h"

struct ServerEntry : WireRecord<ServerEntry, 82> {
    enum Flag : uint32_t {
        kSpecial = 0x01,
        kEarlyAutoStart = 0x02, ///< A tournament starts by itself with five players, not ten.
        kLadder = 0x04,
        kAdultsOnly = 0x08,
        kBattle = 0x20,
        kRookiesOnly = 0x40,
    };

    FixedText<40> name;
    uint32_t serverId = 0;
    uint32_t capacity = 0;
    uint32_t users = 0;
    FixedText<18> host;
    uint32_t port = 0;
    uint32_t flags = 0;
    uint32_t angelWings = 0;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.name, r.serverId, r.capacity, r.users, r.host, r.port, r.flags, r.angelWings);
    }
};

struct LobbyChannelEntry : WireRecord<LobbyChannelEntry, 73> {
    enum Flag : uint32_t {
        kOrdinary = 0x0001,
        kTournament = 0x0002, ///< For the thirty-player modes.
        kNoItems = 0x0008,
        kFixedHoleSelection = 0x0010,
        kLadder = 0x0080,
        kBeginnersAndBelow = 0x0200,
        kRoomCreationByLevel = 0x0400,
        kRookie = 0x0800,
        kMiddleLevels = 0x1000,
        kHighLevels = 0x2000,
        kZelBattle = 0x4000,
    };

    FixedText<64> name;
    uint16_t maxUsers = 0;
    uint16_t users = 0;
    uint8_t channelId = 0;
    uint32_t flags = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.name, r.maxUsers, r.users, r.channelId, r.flags); }
};

/// Chooses the small figure in front of a name.
struct UserLook {
    enum Bit : uint8_t { kAway = 0x01, kFemale = 0x02, kIndexMask = 0x0E, kManner = 0x10, kAngel = 0x20 };

    uint8_t bits = 0;

    bool IsAway() const { return bits & kAway; }
    bool IsFemale() const { return bits & kFemale; }
    /// 0-7: the sex in the low bit, and above it how often the user quits a game.
    uint8_t Index() const { return (bits & kIndexMask) >> 1; }
    bool QuitsOften() const { return Index() > 1; }

    static constexpr void Layout(auto& r, auto& io) { io(r.bits); }
};

/// A user of the channel.
struct LobbyUserEntry : WireRecord<LobbyUserEntry, 71> {
    UserNumber userNumber = 0;
    uint8_t roomNumber = kNoRoom;
    UserName loginName;
    UserName nickname;
    uint8_t level = 0;
    UserFlags flags;
    ItemTypeId titleId = kNoTitleId;
    uint32_t ladderPoints = 0;
    UserLook look;
    GuildEmblem guild;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.userNumber, r.roomNumber, r.loginName, r.nickname, r.level, r.flags, r.titleId, r.ladderPoints);
        io(r.look, r.guild);
    }
};

enum class GuildRank : uint8_t { Member, Master, SubMaster };

/// A member of the own guild who is on this server.
struct LobbyClubMemberEntry : WireRecord<LobbyClubMemberEntry, 63> {
    UserName loginName;
    UserName nickname;
    UserNumber userNumber = 0;
    GuildRank rank = GuildRank::Member; ///< Any other value is a member too.
    UnknownBytes<13> unknown{};
    UserLook look;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.loginName, r.nickname, r.userNumber, r.rank, r.unknown, r.look);
    }
};
