/*
 * Builds the records that packets carry out of the world's state. Each one is a fresh copy, so
 * fields can be hidden, counted or replaced for the receiver without touching the world. Where the
 * result depends on who is looking, the viewer is passed in. The file also supplies the server's
 * time and unused serial numbers.
 */
#include "devkit/server/world/records.h"

#include "devkit/server/world/shop_prices.h"
#include "gamedata/find.h"
#include "platform/clock.h"

#include <algorithm>
#include <functional>

namespace stand_in {
namespace {

/// 0 for an observer, who has no seat.
uint8_t SeatOf(const User& user)
{
    if (!user.room)
        return 0;
    const std::vector<User*>& players = user.room->players;
    // Seats count from 1, so the third player in the list has seat 3. When someone leaves, those
    // behind him move up.
    return static_cast<uint8_t>(std::find(players.begin(), players.end(), &user) - players.begin() + 1);
}

/// The chosen caddie, who stays at home (id 0) while resting or above the user's level.
OwnedCaddieRecord CaddieInRound(const User& user)
{
    const OwnedCaddieRecord* owned = FindBy(user.caddies, &OwnedCaddieRecord::serial, user.selection.caddieSerial);
    if (!owned)
        return {};
    // A copy, so clearing the id below leaves the owned caddie alone. The serial stays in the
    // record.
    OwnedCaddieRecord caddie = *owned;
    const CaddieData* data = ShopTables().FindCaddie(caddie.caddieId);
    // A caddie missing from the shop tables passes unchanged.
    if (data && (data->RequiredLevel() > user.stats.level || caddie.IsResting(*data)))
        caddie.caddieId = 0;
    return caddie;
}

/// The chosen club set as owned, or the basic one when the chosen needs a higher level; empty when not owned.
ClubSetRecord ClubSetInRound(const User& user)
{
    const ClubSetData* chosen = ShopTables().FindClubSet(user.selection.clubSetId);
    // A set missing from the shop tables has no known level and is not replaced.
    const bool outranked = chosen && chosen->RequiredLevel() > user.stats.level;
    const ItemTypeId id = outranked ? kDefaultClubSetId : user.selection.clubSetId;
    // The basic set is looked up in the same way, so a user who does not own it either gets an
    // empty record.
    const auto owned = std::ranges::find_if(user.items, [id](const OwnedItemRecord& item) {
        return item.itemId == id && ItemTypeOf(id) == ItemType::ClubSet;
    });
    if (owned == user.items.end())
        return {};
    ClubSetRecord clubSet;
    clubSet.serial = owned->serial;
    clubSet.clubSetId = owned->itemId;
    clubSet.upgrades = owned->values;
    return clubSet;
}

} // namespace

std::vector<ServerEntry> ServerList(const World& world)
{
    std::vector<ServerEntry> list;
    for (const GameServer& server : world.servers) {
        const auto isThere = [&](const User& user) { return user.server == &server; };
        // The head count is written into the copy just added to the list; the server's own entry
        // keeps its value.
        list.emplace_back(server.entry).users =
            static_cast<uint32_t>(std::count_if(world.users.begin(), world.users.end(), isThere));
    }
    return list;
}

std::vector<LobbyChannelEntry> ChannelList(const GameServer& server)
{
    std::vector<LobbyChannelEntry> list;
    for (const Channel& channel : server.channels)
        list.emplace_back(channel.entry).users = Count<uint16_t>(channel.users);
    return list;
}

LobbyRoomEntry RoomEntry(const Room& room, const User& viewer)
{
    LobbyRoomEntry entry = room.settings;
    entry.players = Count(room.players);
    // Worked out before the password is blanked below. The other way round, every locked room
    // would look public to outsiders.
    entry.isPublic = entry.password.Empty();
    // Those inside see the password and the true count. To an outsider, a full room of 4 with a
    // guest among them shows 3 players.
    if (viewer.room != &room) {
        entry.password = "";
        // A guest gives his seat up to a real player, so to those outside a room that he fills has that seat free.
        if (room.IsFull() && std::any_of(room.players.begin(), room.players.end(), std::mem_fn(&User::isGuest)))
            --entry.players;
    }
    return entry;
}

RoomDetailInfo RoomDetail(const Room& room)
{
    const LobbyRoomEntry& settings = room.settings;
    RoomDetailInfo detail;
    detail.holeCount = settings.holeCount;
    // Tournament modes limit the whole game, the others each shot.
    detail.timeLimitMs = IsTournamentMode(settings.mode) ? settings.gameTimeMs : settings.shotTimeMs;
    detail.course = settings.course;
    detail.mode = settings.mode;
    detail.holeSelection = settings.holeSelection;
    detail.matchId = settings.matchId;
    return detail;
}

UserInfoRecord FullRecord(const User& user)
{
    UserInfoRecord record;
    record.roomNumber = RoomNumberOf(user);
    record.info = user.info;
    record.stats = user.stats;
    record.trophies = user.trophies;
    record.selection = user.selection;
    // One who has not yet chosen a first character is shown in none.
    if (FindBy(user.characters, &EquipmentRecord::serial, user.selection.characterSerial))
        record.character = user.Character();
    record.caddie = CaddieInRound(user);
    record.clubSet = ClubSetInRound(user);
    // The place in the array is the course number, so courses never played are listed too, with
    // the mark for no score.
    for (size_t course = 0; course < record.courseRecords.size(); ++course) {
        record.courseRecords[course].course = static_cast<uint8_t>(course);
        const int8_t* best = FindValue(user.courseBests, static_cast<uint8_t>(course));
        record.courseRecords[course].bestScore = best ? *best : kNoBestScore;
    }
    return record;
}

LobbyUserEntry ChannelUserEntry(const User& user)
{
    LobbyUserEntry entry;
    entry.userNumber = user.Number();
    entry.roomNumber = RoomNumberOf(user);
    entry.loginName = user.info.loginName;
    entry.nickname = user.info.nickname;
    entry.level = user.stats.level;
    entry.ladderPoints = user.stats.ladderPoints;
    entry.guild = user.info.guild;
    // Other users learn these two flags and none of the rest.
    entry.flags.bits = user.info.flags.bits & (UserFlags::kPrivileged | UserFlags::kConcealed);
    SetFlagBits(entry.look.bits, UserLook::kFemale, user.info.IsFemale());
    return entry;
}

UserListEntry PlayerEntry(const User& user)
{
    constexpr uint32_t kPointsPerLadderGrade = 100;

    UserListEntry entry;
    entry.userNumber = user.Number();
    entry.loginName = user.info.loginName;
    entry.nickname = user.info.nickname;
    entry.seat = SeatOf(user);
    entry.characterId = user.Character().characterId;
    entry.guild = user.info.guild;
    entry.guildName = user.info.guildName.View();
    entry.SetField(UserListEntry::kTeamMask, user.team);
    entry.SetField(UserListEntry::kLevelMask, user.stats.level);
    // Whole grades: 250 points give grade 2.
    entry.SetField(UserListEntry::kLadderGradeMask, user.stats.ladderPoints / kPointsPerLadderGrade);
    entry.Set(UserListEntry::kFemale, user.info.IsFemale());
    entry.Set(UserListEntry::kMaster, user.IsMaster());
    // The master counts as ready whatever his own flag says.
    entry.Set(UserListEntry::kReady, user.ready || user.IsMaster());
    entry.Set(UserListEntry::kAway, user.away);
    return entry;
}

// The user must be in a room.
RoomDetailUser RoomDetailEntry(const User& user)
{
    const LobbyRoomEntry& room = user.room->settings;
    // Rounded up: 18 holes give 9, and 9 give 5. It is reported for any round in progress, not
    // taken from the user's real position.
    const auto halfway = static_cast<uint8_t>((room.holeCount + 1) / 2);

    RoomDetailUser entry;
    entry.userNumber = user.Number();
    entry.level = user.stats.level;
    entry.status = room.isWaiting ? RoomDetailUser::kWaiting : halfway;
    entry.ladderPoints = user.stats.ladderPoints;
    return entry;
}

FriendRecord FriendEntry(const Friendship& friendship, const User& viewer)
{
    // The viewer must be one of the two friends, as the result is dereferenced unchecked.
    const User& other = *friendship.FriendOf(viewer);
    FriendRecord record;
    record.loginName = other.info.loginName;
    record.nickname = other.info.nickname;
    record.userNumber = record.infoNumber = other.Number();
    // Each side keeps a memo of its own, and the viewer gets the one he wrote.
    record.memo = &viewer == friendship.asker ? friendship.askerMemo : friendship.askedMemo;
    // Id 0 stands for being on no server, and likewise for no channel.
    record.serverId = other.server ? other.server->entry.serverId : 0;
    record.channelId = other.channel ? other.channel->entry.channelId : 0;
    SetFlagBits(record.flags, FriendRecord::kFemale, other.info.IsFemale());
    SetFlagBits(record.flags, FriendRecord::kOnline, other.IsOnline());
    SetFlagBits(record.flags, FriendRecord::kAccepted, friendship.accepted);
    // Set while the request is pending, and just for the one who asked; the other side sees
    // neither this flag nor the accepted one.
    SetFlagBits(record.flags, FriendRecord::kRequestedByUs, !friendship.accepted && friendship.asker == &viewer);
    return record;
}

uint8_t RoomNumberOf(const User& user)
{
    return user.room ? user.room->settings.roomNumber : kNoRoom;
}

SystemTime ServerTime()
{
    // Read from Clock, like the server's other times, so a controlled clock gives repeatable
    // answers.
    const LocalTime now = Clock::Local();
    SystemTime time;
    time.year = static_cast<uint16_t>(now.year);
    time.month = static_cast<uint16_t>(now.month);
    time.dayOfWeek = static_cast<uint16_t>(now.weekday);
    time.day = static_cast<uint16_t>(now.day);
    time.hour = static_cast<uint16_t>(now.hour);
    time.minute = static_cast<uint16_t>(now.minute);
    time.second = static_cast<uint16_t>(now.second);
    return time;
}

uint32_t FreeSerial(const User& user, uint32_t first)
{
    // Items, characters and caddies share one range of serials, so a number used in any of the
    // three is taken.
    const auto taken = [&](uint32_t serial) {
        return std::ranges::count(user.items, serial, &OwnedItemRecord::serial) ||
               std::ranges::count(user.characters, serial, &EquipmentRecord::serial) ||
               std::ranges::count(user.caddies, serial, &OwnedCaddieRecord::serial);
    };
    // Starting at 10, with an item numbered 10 and a caddie numbered 11, the result is 12. Nothing
    // is reserved: a second call returns the same number until something with that serial is added
    // to the user.
    uint32_t serial = first;
    while (taken(serial))
        ++serial;
    return serial;
}

} // namespace stand_in
