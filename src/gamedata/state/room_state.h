// Who is in the room that is being played, how far they have come, and what came of its last round. It lives from
// entering a room to leaving it, through the switches between the lobby and the round.
#pragma once

#include "base/math/vec3.h"
#include "gamedata/equip/character_equip.h"
#include "gamedata/records/room_records.h"
#include "gamedata/records/user_record.h"

#include <deque>
#include <list>
#include <map>
#include <memory>

constexpr size_t kRoomSlots = 4;
constexpr size_t kMaxRoomPlayers = 30;
constexpr uint8_t kNoPlayerSlot = 255;

enum class RoomPlayerStatus : uint8_t { Playing = 0, Finished = 2, Left = 3 };

/// The score card of one player of a thirty-player round.
struct RoomPlayerRecord {
    /// Hole number h is at index h - 1.
    template <class Value>
    using PerHole = std::array<Value, kCourseHoles>;

    UserNumber userNumber = 0;
    UserName loginName;
    UserName nickname;
    GuildName guildName;
    uint8_t team = kRedTeam;
    uint16_t level = 0;
    ItemTypeId titleId = kNoTitleId;
    SkinList skins{};
    GuildEmblem guild;
    RoomPlayerStatus status = RoomPlayerStatus::Playing;

    PerHole<int32_t> holeScore{}; ///< Against par.
    PerHole<uint8_t> holeStrokeCount{};
    PerHole<int32_t> holeZel{};
    int32_t scoreTotal = 0; ///< Against par.
    uint8_t strokeTotal = 0;
    int32_t zelTotal = 0;
    int32_t extraTotal = 0;  ///< Bonus Zel.
    uint8_t currentHole = 0; ///< The number of the hole that is played next; 19 after the last.
    Vec3 position;           ///< Of the ball.

    uint8_t rank = 0;        ///< From 1; equal players share one.
    uint8_t turnOrder = 0;   ///< Breaks the last tie of the ranking list: smaller first.
    uint8_t giveUpRank = 0;  ///< The first key of the ranking list: greater first. Leaving lowers it.
    uint8_t finishRank = 0;  ///< The order in which players finished.
    uint32_t rankValue = 0;  ///< Above 3 the player can win no medal.
    uint32_t guildValue = 0; ///< Points in the pair of a guild battle.

    bool HasLeft() const { return status == RoomPlayerStatus::Left; }
};

struct GuildBattleState {
    std::list<MatchPair> pairs;
    MatchPair ownPair;                    ///< With the own user first.
    std::array<int16_t, kTeams> scores{}; ///< The two guilds'.
};

struct TeamTotal {
    uint32_t points = 0, zel = 0;
};

/// Starts afresh with every round, and the lobby shows it after the round.
struct RoundResults {
    static constexpr uint8_t kDraw = 2;

    RoundResults();

    std::array<RoundStatsRecord, kRoomSlots> stats;
    bool statsSent = false;
    std::array<TeamTotal, kTeams> teamTotals;
    uint8_t trophyPlace = 0;     ///< 1-3, or 0 for none.
    uint8_t winningTeam = kDraw; ///< Or a Team.
    uint32_t guildZel = 0, guildContribution = 0;
    AwardTable awards;
    std::vector<ItemTypeId> questDrops;

    /// The server's result is taken only once; it is marked by the experience in the first record.
    bool HasArrived() const { return stats[0].experience != RoundStatsRecord::kNoResult; }
};

inline RoundResults::RoundResults()
{
    for (RoundStatsRecord& record : stats)
        record.experience = RoundStatsRecord::kNoResult;
}

struct RoomState {
    /// The players of a round of up to four, in seat order. In a larger round the first is the own user. For an
    /// observer the first is the player whom they follow.
    std::array<UserInfoRecord, kRoomSlots> slots;
    /// All players of a thirty-player round. Appending leaves the others where they are.
    std::deque<RoomPlayerRecord> players;
    /// The index into one or the other.
    std::map<UserNumber, uint8_t> slotOfUser;
    GuildBattleState guildBattle;
    /// The items of each family player, which a family round's start keeps here and the table gives back after it.
    std::array<ItemSlots, kRoomSlots> familyItems{};
    UnknownBytes<16> unknown{}; ///< The server sends these about the room, and nothing reads them.
    RoundResults results;       ///< Of the room's last round.

    /// Null for an index beyond the container, such as kNoPlayerSlot or a server's bad count.
    UserInfoRecord* Slot(size_t index) { return index < slots.size() ? &slots[index] : nullptr; }
    const UserInfoRecord* Slot(size_t index) const { return index < slots.size() ? &slots[index] : nullptr; }
    RoomPlayerRecord* Player(size_t index) { return index < players.size() ? &players[index] : nullptr; }
    /// A user's slot by the map, online or not; kNoPlayerSlot for kNoUser and for a user who has none.
    uint8_t SlotOf(UserNumber user) const
    {
        const auto found = user == kNoUser ? slotOfUser.end() : slotOfUser.find(user);
        return found == slotOfUser.end() ? kNoPlayerSlot : found->second;
    }
    /// A user's record by the map; null without a slot, or for a slot beyond the players.
    RoomPlayerRecord* PlayerOf(UserNumber user) { return Player(SlotOf(user)); }
};
