// What the server tells about a user: the record behind the information form, filled from the user's level so that
// every page has something to show, and the look-up that comes before a friend request.
#include "devkit/server/requests/requests.h"
#include "devkit/server/world/records.h"
#include "gamedata/records/user_record.h"

#include <array>

namespace stand_in {
namespace {

// The first so many entries of `courseRecords` are filled; the others stay as they came.
constexpr size_t kPlayedCourses = 3;
/// The sample's special trophies, in its match table.
constexpr std::array<ItemTypeId, 2> kSpecialTrophies = {MakeItemId(ItemType::Match, 0x200000),
                                                        MakeItemId(ItemType::Match, 0x200001)};

// Derives every figure from the level alone, so users of one level show the same career. Level 0
// leaves the record untouched. At level 12 that makes 720 shots, 300 putts and a longest shot of
// 222.
void FillCareer(UserInfoRecord& record)
{
    RoundStatsRecord& s = record.stats;
    const uint32_t level = s.level;
    if (level == 0)
        return;
    s.shots = 60 * level;
    s.putts = 25 * level;
    s.playSeconds = 1'500 * level;
    // Needs the shots and putts set above: at level 12, 9 * (720 + 300) = 9,180 seconds.
    s.shotSeconds = 9 * (s.shots + s.putts);
    s.longestShot = 180.0f + 3.5f * static_cast<float>(level);
    s.perfectImpacts = 6 * level;
    s.outOfBounds = level;
    s.totalDistance = 9'000 * level;
    s.holesPlayed = 18 * level;
    s.holesNotCounted = level / 4;
    s.holesInOne = static_cast<uint16_t>(level / 10);
    s.fairwayHits = 9 * level;
    s.albatrosses = static_cast<uint16_t>(level / 20);
    s.holedPutts = 14 * level;
    s.longestPutt = 8.0f + 0.25f * static_cast<float>(level);
    s.longestChipIn = level > 5 ? 12.0f + static_cast<float>(level) : 0.0f;
    // Signed, since low levels come out under par: level 6 gives -2, level 7 gives 1.
    s.strokesOverPar = 3 * static_cast<int32_t>(level) - 20;
    s.forcedQuits = level / 3;
    s.recordRateHits = 2 * level;
    s.recordRateTries = 5 * level;
    // Level 12 gives -2 and 0; the third entry is left without a best score.
    s.bestScoreByStars = {static_cast<int8_t>(-static_cast<int>(level % 5)), static_cast<int8_t>(level % 3),
                          kNoBestScore};
    s.pointsByStars = {40 * level, 25 * level, 0};
    s.generalPair = {static_cast<uint16_t>(level), static_cast<uint16_t>(2 * level)};
    s.generalCount = 3 * level;
    s.generalShortCount = static_cast<uint16_t>(level % 7);
    s.recordCount = level / 2;

    auto& medals = record.trophies.medals;
    // The level picks the one kind of medal that gets counts, and the remainder keeps the index
    // within the table.
    medals[level % TrophyTable::kKinds] = {static_cast<uint16_t>(level / 8), static_cast<uint16_t>(level / 5),
                                           static_cast<uint16_t>(level / 3)};
    // Must follow the line above, whose counts are all 0 at levels 1 and 2. When the level is a
    // multiple of `kKinds`, this replaces the bronze count just written.
    medals[0][TrophyTable::kBronze] = 1;

    for (size_t course = 0; course < kPlayedCourses; ++course) {
        CourseRecordEntry& entry = record.courseRecords[course];
        // Runs from 2 down to -3, one better with each course: level 12 gives -1, -2 and -3, with
        // 1,200, 1,210 and 1,220 points.
        entry.bestScore = static_cast<int8_t>(static_cast<int>(level % 4) - static_cast<int>(course) - 1);
        entry.points = 100 * level + 10 * static_cast<uint32_t>(course);
        entry.characterId = record.character.characterId;
    }
}

/// The ladder's regulars have played it.
void FillLadder(UserInfoRecord& record, const User& user)
{
    // The channel is where the user is now, so the figures are filled only while they are in a
    // ladder channel. There is no test for level 0, which gets no wins or losses but still 3
    // draws.
    if (!user.channel || !(user.channel->entry.flags & LobbyChannelEntry::kLadder))
        return;
    RoundStatsRecord& s = record.stats;
    s.ladderWins = s.level;
    s.ladderLosses = s.level / 2;
    s.ladderDraws = 3;
}

// One trophy for every ten full levels, up to the length of the list: none at level 9, one at 10,
// two from 20 on. The first has a count of 1, the second of 2.
std::vector<SpecialTrophyEntry> SpecialTrophies(const User& user)
{
    std::vector<SpecialTrophyEntry> trophies;
    for (size_t index = 0; index < kSpecialTrophies.size() && index < user.stats.level / 10; ++index)
        trophies.push_back(
            {.serial = 0, .matchId = kSpecialTrophies[index], .count = static_cast<uint32_t>(index + 1)});
    return trophies;
}

bool OnRequestUserInfo(const Request& request)
{
    const UserNumber number = request.in.ReadU32();
    if (request.in.Failed())
        return false;
    // Numbers start at 1 and the user sits at number - 1, so the range is tested before indexing.
    // The next line then checks that the user found there really bears the number.
    const User* user = number >= 1 && number <= request.world.users.size() ? &request.world.users[number - 1] : nullptr;
    if (!user || user->Number() != number)
        return true; // nobody by that number: no answer, as the real server gives none
    // The guild is the one that the lists show beside the user, with the emblem that the sample site serves.
    UserInfoRecord record = FullRecord(*user);
    // Both fills write to this local record, so the made-up figures never reach the user's own
    // stats.
    FillCareer(record);
    FillLadder(record, *user);
    const bool inGuild = record.info.guild.id != 0;
    const std::vector<SpecialTrophyEntry> trophies = SpecialTrophies(*user);
    // User 3 in a guild shows 13,500 guild points and a contribution of 120; without a guild both
    // are 0. `trophyCount` has to match the list that is sent right behind the answer.
    const UserInfoAnswer answer{.record = record,
                                .guildPoints = inGuild ? 12'000 + 500 * number : 0,
                                .contribution = inGuild ? 40 * number : 0,
                                .trophyCount = Count(trophies)};
    request.user.Send(Packet(FromGame::UserInfo, answer, trophies));
    return true;
}

// Searches by login name, not nickname. Unlike `OnRequestUserInfo` it also answers when nobody is
// found, with the result alone; number and info follow only `kFound`.
bool OnLookUpUser(const Request& request)
{
    enum Result : uint8_t { kFound = 0, kUnknown = 1 };
    const std::string name = request.in.ReadString();
    if (request.in.Failed())
        return false;
    if (const User* user = request.world.FindByLoginName(name))
        request.user.Send(Packet(FromGame::UserLookup, kFound, user->Number(), user->info));
    else
        request.user.Send(Packet(FromGame::UserLookup, kUnknown));
    return true;
}

constexpr RequestRow kRows[] = {
    {ToGame::RequestUserInfo, Place::Anywhere, OnRequestUserInfo},
    {ToGame::LookUpUser, Place::Anywhere, OnLookUpUser},
};

} // namespace

std::span<const RequestRow> UserInfoRequests()
{
    return kRows;
}

} // namespace stand_in
