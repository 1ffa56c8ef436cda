// All that the game server tells about a user: the own one at log-in, the players of a room, and anybody asked for.
#pragma once

#include "gamedata/records/owned_records.h"
#include "gamedata/system_time.h"

#include <string>

/// A best score that has not been played yet.
constexpr int8_t kNoBestScore = 127;

/// Who the user is.
struct UserInfoBlock : WireRecord<UserInfoBlock, 133> {
    enum Appearance : uint8_t {
        kFemale = 0x02, ///< Also chooses the starting character.
        kAngel = 0x08,  ///< Earns the gift bonus, and suppresses the high-rank effect.
        kHighRank = 0x10,
        kExtraPoint = 0x20,
    };

    UserName loginName;
    UserName nickname;
    FixedText<52> guildName;
    uint32_t schoolId = 0; ///< 0 for none; see FindSchoolName.
    UserFlags flags;
    UserNumber observedUserNumber = 0; ///< Whom an observer follows, or kNoUser.
    UserNumber userNumber = 0;
    uint8_t appearance = 0;
    UnknownBytes<12> unknown{};
    GuildEmblem guild;

    bool IsFemale() const { return appearance & kFemale; }
    ItemTypeId StartingCharacterId() const { return CharacterId(IsFemale() ? 1 : 0); }

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.loginName, r.nickname, r.guildName, r.schoolId, r.flags, r.observedUserNumber, r.userNumber);
        io(r.appearance, r.unknown, r.guild);
    }
};

/// Totals of one round or, in a user's record, of a lifetime; the latter with level and money.
struct RoundStatsRecord : WireRecord<RoundStatsRecord, 173> {
    /// The `experience` of a round until the server has sent its result.
    static constexpr uint32_t kNoResult = 0xFFFFFFFF;
    static constexpr size_t kStarClasses = 3;

    uint32_t shots = 0; ///< Without the putts.
    uint32_t putts = 0;
    uint32_t playSeconds = 0;
    uint32_t shotSeconds = 0;
    float longestShot = 0; ///< Yards, like all distances here.
    uint32_t perfectImpacts = 0;
    uint32_t timeOuts = 0;
    uint32_t outOfBounds = 0;
    uint32_t totalDistance = 0;
    uint32_t holesPlayed = 0;
    uint32_t holesNotCounted = 0; ///< Left out of the averages.
    uint16_t holesInOne = 0;
    uint16_t bunkerFinishes = 0;
    uint32_t fairwayHits = 0;
    uint16_t albatrosses = 0;
    uint32_t holedBalls = 0;
    uint32_t holedPutts = 0;
    float longestPutt = 0;
    float longestChipIn = 0;

    uint32_t experience = 0; ///< Within the level.
    uint8_t level = 0;
    uint32_t zel = 0;
    uint32_t cookies = 0;

    int32_t strokesOverPar = 0;
    std::array<int8_t, kStarClasses> bestScoreByStars{}; ///< Against par, or kNoBestScore.
    uint8_t unknown1 = 0;
    std::array<uint32_t, kStarClasses> pointsByStars{};
    UnknownBytes<4> unknown2{};
    uint32_t gamesPlayed = 0;
    UnknownBytes<4> unknown3{};
    uint32_t recordRateHits = 0, recordRateTries = 0; ///< The rate on the user form's record page.
    uint32_t ladderPoints = 0, ladderWins = 0, ladderLosses = 0, ladderDraws = 0;
    UnknownBytes<4> unknown4{};
    std::array<uint16_t, 2> generalPair{}; ///< Shown as "a / b" on the general page.
    uint32_t forcedQuits = 0;
    uint32_t recordCount = 0; ///< The last line of the record page.
    UnknownBytes<8> unknown5{};
    uint32_t stampCount = 0;        ///< Towards the reward for every fifth Zel battle.
    uint32_t generalCount = 0;      ///< Shown on the general page,
    uint16_t generalShortCount = 0; ///< and this below it.

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.shots, r.putts, r.playSeconds, r.shotSeconds, r.longestShot, r.perfectImpacts, r.timeOuts, r.outOfBounds);
        io(r.totalDistance, r.holesPlayed, r.holesNotCounted, r.holesInOne, r.bunkerFinishes, r.fairwayHits);
        io(r.albatrosses, r.holedBalls, r.holedPutts, r.longestPutt, r.longestChipIn);
        io(r.experience, r.level, r.zel, r.cookies);
        io(r.strokesOverPar, r.bestScoreByStars, r.unknown1, r.pointsByStars, r.unknown2, r.gamesPlayed, r.unknown3);
        io(r.recordRateHits, r.recordRateTries, r.ladderPoints, r.ladderWins, r.ladderLosses, r.ladderDraws);
        io(r.unknown4, r.generalPair, r.forcedQuits, r.recordCount, r.unknown5);
        io(r.stampCount, r.generalCount, r.generalShortCount);
    }
};

/// The medals won in each class of tournament; see TrophyMatchId.
struct TrophyTable : WireRecord<TrophyTable, 66> {
    enum Medal : size_t { kGold, kSilver, kBronze, kMedals };
    static constexpr size_t kKinds = 11;

    std::array<std::array<uint16_t, kMedals>, kKinds> medals{};

    static constexpr void Layout(auto& r, auto& io) { io(r.medals); }
};

/// Which of the owned things the user has chosen.
struct SelectionBlock : WireRecord<SelectionBlock, 72> {
    uint32_t caddieSerial = 0; ///< 0 for none.
    uint32_t characterSerial = 0;
    ItemTypeId clubSetId = 0;
    ItemTypeId ballId = 0;
    ItemSlots items{};
    ItemTypeId titleId = 0; ///< Or kNoTitleId.
    SkinList skins{};

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.caddieSerial, r.characterSerial, r.clubSetId, r.ballId, r.items, r.titleId, r.skins);
    }
};

/// The best round on one course.
struct CourseRecordEntry : WireRecord<CourseRecordEntry, 38> {
    uint8_t course = 0; ///< See CourseNumberOf.
    UnknownBytes<28> unknown{};
    int8_t bestScore = 0; ///< Against par, or kNoBestScore.
    uint32_t points = 0;
    ItemTypeId characterId = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.course, r.unknown, r.bestScore, r.points, r.characterId); }
};

/// The part of a user's record that is kept of the own user, whose equipment is found in the inventory.
struct UserProfile {
    static constexpr size_t kCourseRecords = 16;

    uint8_t roomNumber = 0; ///< Or kNoRoom.
    UserInfoBlock info;
    RoundStatsRecord stats;
    TrophyTable trophies;
    SelectionBlock selection;
    std::array<CourseRecordEntry, kCourseRecords> courseRecords;

    /// False, and no change, for an index beyond the records.
    bool SetCourseRecord(size_t index, const CourseRecordEntry& entry)
    {
        if (index >= courseRecords.size())
            return false;
        courseRecords[index] = entry;
        return true;
    }

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.roomNumber, r.info, r.stats, r.trophies, r.selection, r.courseRecords);
    }
};

struct UserInfoRecord : UserProfile, WireRecord<UserInfoRecord, 1223> {
    EquipmentRecord character;
    OwnedCaddieRecord caddie; ///< Its `caddieId` is 0 when none comes along.
    ClubSetRecord clubSet;

    static constexpr void Layout(auto& r, auto& io)
    {
        UserProfile::Layout(r, io);
        io(r.character, r.caddie, r.clubSet);
    }
};

/// The game server's answer about a user: the record, the guild's points and the user's contribution to them, and how
/// many special trophies (`SpecialTrophyEntry`) follow.
struct UserInfoAnswer : WireRecord<UserInfoAnswer, UserInfoRecord::kWireSize + 9> {
    UserInfoRecord record;
    uint32_t guildPoints = 0;
    uint32_t contribution = 0;
    uint8_t trophyCount = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.record, r.guildPoints, r.contribution, r.trophyCount); }
};

/// A game server's answer to a log-in that it accepts, after its verdict: its version, the own user's record, its
/// clock, and whether a notice waits.
struct GameLogInAnswer {
    std::string version;
    UserInfoRecord user;
    SystemTime time;
    bool noticePending = false;

    static constexpr void Layout(auto& r, auto& io) { io(r.version, r.user, r.time, r.noticePending); }
};
