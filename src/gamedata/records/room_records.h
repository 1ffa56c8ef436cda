// Game rooms and the people in them, as the game server sends them.
#pragma once

#include "base/bits.h"
#include "gamedata/basics/game_mode.h"
#include "gamedata/basics/user_basics.h"
#include "gamedata/loadout.h"
#include "gamedata/records/user_record.h"

#include <bit>
#include <string>

/// Indexes whatever comes in twos: the teams, or the guilds of a guild battle.
enum Team : uint8_t { kRedTeam, kBlueTeam, kTeams };

struct LobbyRoomEntry : WireRecord<LobbyRoomEntry, 125> {
    FixedText<32> title;
    FixedText<16> password;
    uint8_t isPublic = 1;  ///< It has no password.
    uint8_t isWaiting = 0; ///< No round is being played.
    uint8_t maxPlayers = 0;
    uint8_t players = 0;
    uint8_t maxGallery = 0; ///< 0 admits no spectators.
    uint8_t gallery = 0;
    uint8_t holeCount = 0;
    GameMode mode = GameMode::Stroke;
    uint8_t roomNumber = kNoRoom;
    HoleSelection holeSelection = HoleSelection::Front;
    uint8_t course = 0;      ///< See CourseNumberOf.
    uint32_t shotTimeMs = 0; ///< 0 for no limit.
    uint32_t gameTimeMs = 0; ///< This and the match only in the thirty-player modes.
    ItemTypeId matchId = 0;
    uint8_t isIdle = 0; ///< Its master is away.
    uint8_t noAutoStart = 0;
    std::array<uint32_t, kTeams> guildIds{};
    std::array<int16_t, kTeams> emblemVersions{};
    std::array<GuildName, kTeams> guildNames;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.title, r.password, r.isPublic, r.isWaiting, r.maxPlayers, r.players, r.maxGallery, r.gallery);
        io(r.holeCount, r.mode, r.roomNumber, r.holeSelection, r.course, r.shotTimeMs, r.gameTimeMs, r.matchId);
        io(r.isIdle, r.noAutoStart, r.guildIds, r.emblemVersions, r.guildNames);
    }
};

/// The settings of the room that a player is in, as its server tells them after each change: the rules, whether its
/// master is away (1), the limits, the match, and then the password and the title as texts of their own length.
struct RoomSettingsPacket {
    GameMode mode = GameMode::Stroke;
    uint8_t course = 0;
    uint8_t holeCount = 0;
    HoleSelection holeSelection = HoleSelection::Front;
    uint8_t maxPlayers = 0;
    uint8_t gallery = 0;
    uint8_t idle = 0;
    uint32_t shotTimeMs = 0;
    uint32_t gameTimeMs = 0;
    ItemTypeId matchId = 0;
    std::string password;
    std::string title;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.mode, r.course, r.holeCount, r.holeSelection, r.maxPlayers, r.gallery, r.idle, r.shotTimeMs);
        io(r.gameTimeMs, r.matchId, r.password, r.title);
    }
};

/// A player or a spectator of a room. Family play seats its players in the same record (see local_round.h).
struct UserListEntry : WireRecord<UserListEntry, 113> {
    enum State : uint32_t {
        kTeamMask = 0x000003,
        kAway = 0x000004,
        kMaster = 0x000008,
        kIconMask = 0x000070,
        kFemale = 0x000010, ///< The low bit of the icon.
        kManner = 0x000080,
        kReady = 0x000100, ///< The master has it too.
        kLevelMask = 0x007E00,
        kAngel = 0x008000,
        kHighRank = 0x010000,
        kLadderGradeMask = 0xFF000000,
    };

    UserNumber userNumber = 0;
    UserName loginName;
    UserName nickname;
    GuildName guildName;
    uint8_t seat = 0; ///< From 1.
    UserFlags flags;
    ItemTypeId titleId = kNoTitleId;
    ItemTypeId characterId = 0;
    SkinList skins{};
    uint32_t state = 0;
    GuildEmblem guild;

    bool Has(State flag) const { return (state & flag) != 0; }
    void Set(State flag, bool on) { SetFlagBits(state, flag, on); }
    /// The number under one of the masks.
    uint8_t Field(State mask) const { return static_cast<uint8_t>((state & mask) >> std::countr_zero<uint32_t>(mask)); }
    void SetField(State mask, uint32_t value)
    {
        state = (state & ~mask) | (value << std::countr_zero<uint32_t>(mask) & mask);
    }

    bool IsMaster() const { return Has(kMaster); }
    bool IsReady() const { return Has(kReady); }
    /// 0-3, of which only red and blue are used.
    uint8_t GetTeam() const { return Field(kTeamMask); }
    uint8_t Level() const { return Field(kLevelMask); }
    /// 0-7, as UserLook::Index.
    uint8_t IconIndex() const { return Field(kIconMask); }
    uint8_t LadderGrade() const { return Field(kLadderGradeMask); }

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.userNumber, r.loginName, r.nickname, r.guildName, r.seat, r.flags, r.titleId, r.characterId);
        io(r.skins, r.state, r.guild);
    }
};

/// A room as seen from outside.
struct RoomDetailInfo : WireRecord<RoomDetailInfo, 12> {
    uint8_t holeCount = 0;
    uint32_t timeLimitMs = 0; ///< The game time in the thirty-player modes, else the shot time; 0 for none.
    uint8_t course = 0;       ///< Or kRandomCourse.
    GameMode mode = GameMode::Stroke;
    HoleSelection holeSelection = HoleSelection::Front; ///< 3 is random too.
    ItemTypeId matchId = 0;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.holeCount, r.timeLimitMs, r.course, r.mode, r.holeSelection, r.matchId);
    }
};

struct RoomDetailUser : WireRecord<RoomDetailUser, 18> {
    static constexpr uint8_t kWaiting = 0;
    static constexpr uint8_t kFinished = 19;

    UserNumber userNumber = 0;
    uint8_t level = 0;
    uint8_t status = 0; ///< See Progress.
    UserFlags flags;
    ItemTypeId titleId = kNoTitleId;
    uint32_t ladderPoints = 0;

    /// kWaiting, the hole being played, or kFinished.
    uint8_t Progress() const { return status & 0x1F; }

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.userNumber, r.level, r.status, r.flags, r.titleId, r.ladderPoints);
    }
};

/// Two players who meet in a guild battle.
struct MatchPair : WireRecord<MatchPair, 9> {
    uint8_t number = 0;
    UserNumber first = 0, second = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.number, r.first, r.second); }
};

/// Who won which item in a tournament.
struct AwardTable : WireRecord<AwardTable, 96> {
    struct Award {
        UserNumber userNumber = 0; ///< Or kNoUser.
        ItemTypeId itemId = 0;

        static constexpr void Layout(auto& r, auto& io) { io(r.userNumber, r.itemId); }
    };

    std::array<Award, 6> special{}; ///< Luck, speeder, runner, chip-in, long putt, recovery.
    std::array<Award, 6> winners{};

    static constexpr void Layout(auto& r, auto& io) { io(r.special, r.winners); }
};

/// The head of a round's results for one player: the experience gained, the match, the trophy's place (1 to 3, 0 none)
/// and the winning team. A guild battle's results follow it with `GuildBattleResult`, and every round's with the
/// awards (`AwardTable`).
struct RoundResultsHead : WireRecord<RoundResultsHead, 10> {
    uint32_t experience = 0;
    ItemTypeId matchId = 0;
    uint8_t trophyPlace = 0;
    uint8_t winningTeam = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.experience, r.matchId, r.trophyPlace, r.winningTeam); }
};

/// What a guild battle's round earned the player for the guild: Zel and contribution.
struct GuildBattleResult : WireRecord<GuildBattleResult, 8> {
    uint32_t zel = 0;
    uint32_t contribution = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.zel, r.contribution); }
};

/// The head of a round that the server lets a user watch, after its verdict: the room, four bytes that the client does
/// not use, and how many of the players follow (`WatchedPlayer`); the round's rules, its holes and the watcher's byte
/// come after them.
struct WatchedRoundHead : WireRecord<WatchedRoundHead, LobbyRoomEntry::kWireSize + 5> {
    LobbyRoomEntry room;
    UnknownBytes<4> unknown{};
    uint8_t playerCount = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.room, r.unknown, r.playerCount); }
};

/// A player of a watched round: as the room lists him, and his full record.
struct WatchedPlayer : WireRecord<WatchedPlayer, UserListEntry::kWireSize + UserInfoRecord::kWireSize> {
    UserListEntry entry;
    UserInfoRecord record;

    static constexpr void Layout(auto& r, auto& io) { io(r.entry, r.record); }
};

/// The factors by which the result screens multiply a round's rewards.
struct RewardRates : WireRecord<RewardRates, 12> {
    float zel = 1;
    std::array<float, 2> others = {1, 1};

    static constexpr void Layout(auto& r, auto& io) { io(r.zel, r.others); }
};
