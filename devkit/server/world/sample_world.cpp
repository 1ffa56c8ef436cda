#include "devkit/server/world/sample_world.h"

#include "base/crypto/md5.h"
#include "base/text.h"
#include "devkit/server/world/actions.h"
#include "devkit/server/world/sample_my_room.h"
#include "devkit/server/world/sample_site.h"
#include "gamedata/levels.h"

namespace stand_in {
namespace {

enum Sex : uint8_t { kMale, kFemale }; ///< Also the number of the starting character.

struct Golfer {
    std::string_view nickname;
    Sex sex;
    uint8_t level;
};

struct RoomPlan {
    std::string_view title;
    GameMode mode;
    uint8_t maxPlayers;
    uint8_t holes;
    uint8_t course;
    std::vector<Golfer> players;
    enum { Open, Private, Playing } state = Open;
    uint8_t gameMinutes = 20;              ///< Of the thirty-player modes.
    std::array<uint32_t, kTeams> guilds{}; ///< Of a guild battle.
};

struct ChannelPlan {
    std::string_view name;
    uint32_t flags;
    std::vector<Golfer> guests; ///< In no room, until a real player opens one.
    std::vector<RoomPlan> rooms = {};
};

struct ServerPlan {
    std::string_view name;
    uint32_t flags;
    std::vector<ChannelPlan> channels;
};

// Alex and Robin hold the two titles that bring a camera bird onto the course. Jordan is a point short of his next
// level, which any round that earns experience takes him over.
constexpr SampleAccount kAccounts[] = {
    {"alex", "birdie", "Alex", true, 6},
    {"robin", "birdie", "Robin", true, 7},
    {"jordan", "birdie", "Jordan", true},
    {"casey", "birdie", "Casey", false},
};
/// In the same order.
constexpr struct {
    Sex sex;
    uint8_t level;
    bool shortOfNextLevel = false; ///< One point of experience short of it, else halfway.
} kAccountOwners[std::size(kAccounts)] = {{kMale, 12}, {kFemale, 8}, {kMale, 4, true}, {kFemale, 0}};

constexpr std::string_view kRoomPassword = "1234";

/// The thirty-player rooms of regulars play long enough for a real player to finish first.
constexpr uint8_t kCupMinutes = 40;
constexpr uint32_t kEaglesGuild = 11, kLinksGuild = 13;

/// The Saturday Cup's regulars: enough for a field of thirty with one real player.
std::vector<Golfer> CupField()
{
    constexpr std::string_view kNames[] = {
        "Vera",  "Jonas", "Suki",  "Ansel",  "Beatrix", "Caspar", "Delia", "Emil",    "Flora", "Gideon",
        "Hazel", "Ivo",   "Jade",  "Kasper", "Liesel",  "Magnus", "Nell",  "Oskar",   "Petra", "Quentin",
        "Rosa",  "Sven",  "Tilda", "Ulrich", "Viola",   "Walter", "Xenia", "Yannick", "Zora",
    };
    std::vector<Golfer> field;
    for (size_t k = 0; k < std::size(kNames); ++k)
        field.push_back({kNames[k], k % 2 ? kMale : kFemale, static_cast<uint8_t>(5 + k * 7 % 31)});
    field[1].sex = kMale; // Jonas
    return field;
}

std::vector<Golfer> TeamField()
{
    return {
        {"Amos", kMale, 19}, {"Bettina", kFemale, 23}, {"Cyril", kMale, 8}, {"Dora", kFemale, 14}, {"Egon", kMale, 30}};
}

/// Two of the Eagles and three of the Links Club; a real Eagle evens it up.
std::vector<Golfer> GuildField()
{
    return {
        {"Ruth", kFemale, 21}, {"Wilma", kFemale, 16}, {"Abel", kMale, 27}, {"Kit", kMale, 11}, {"Cleo", kFemale, 18}};
}

/// Two Eagles hold a guild battle's room for their guild until a real Eagle comes, to whom they hand it.
std::vector<Golfer> EaglesAtHome()
{
    return {{"Ike", kMale, 15}, {"Lotte", kFemale, 12}};
}

/// In no room: three of the Links Club, enough to be invited into a guild battle of three.
std::vector<Golfer> CupHallGuests()
{
    return {{"Greta", kFemale, 24},
            {"Anton", kMale, 17},
            {"Mabel", kFemale, 20},
            {"Rufus", kMale, 22},
            {"Nadia", kFemale, 9}};
}

// clang-format off
std::vector<ServerPlan> ServerPlans()
{
    using enum GameMode;
    using enum LobbyChannelEntry::Flag;
    return {
        {"Seaside", 0, {
            {"Clubhouse", kOrdinary, {{"Daisy", kFemale, 9}, {"Otto", kMale, 14}, {"Juniper", kFemale, 22}}, {
                {"Three quick holes", Stroke, 4, 3, 1, {{"Marco", kMale, 7}, {"Lumi", kFemale, 11}}},
                {"Doubles, all welcome", Match, 4, 6, 2, {{"Tess", kFemale, 18}, {"Bram", kMale, 16}, {"Nico", kMale, 13}}},
                {"The full eighteen", Stroke, 2, 18, 5, {{"Ingrid", kFemale, 31}, {"Hugo", kMale, 27}}, RoomPlan::Playing},
                {"Friends only", Stroke, 3, 9, 3, {{"Pearl", kFemale, 5}}, RoomPlan::Private},
                {"Evening duel", Stroke, 2, 9, 9, {{"Felix", kMale, 20}, {"Yara", kFemale, 19}}},
            }},
            {"Rookie Green", kOrdinary | kRookie, {{"Sprout", kMale, 1}, {"Wren", kFemale, 3}}, {
                {"My very first round", Stroke, 4, 3, 10, {{"Milo", kMale, 0}}},
            }},
            {"Cup Hall", kTournament, CupHallGuests(), {
                {"Saturday Cup", Tournament, 30, 9, 0, CupField(), RoomPlan::Open, kCupMinutes},
                {"Red against blue", TeamTournament, 30, 9, 0, TeamField()},
                {"Guild clash", GuildBattle, 30, 3, 0, GuildField(), RoomPlan::Open, kCupMinutes, {kEaglesGuild, kLinksGuild}},
                {"Eagles seek rivals", GuildBattle, 30, 3, 0, EaglesAtHome(), RoomPlan::Open, kCupMinutes, {kEaglesGuild, 0}},
            }},
        }},
        {"Highland", 0, {
            {"The Lodge", kOrdinary, {{"Angus", kMale, 21}, {"Heather", kFemale, 10}}, {
                {"Mind the wind", Stroke, 4, 9, 6, {{"Isla", kFemale, 14}}},
            }},
            {"Highland Open", kTournament, {{"Fergus", kMale, 29}}},
        }},
        {"Zel Arena", ServerEntry::kBattle, {
            {"High Stakes", kOrdinary | kZelBattle, {{"Goldie", kFemale, 25}}, {
                {"Winner takes all", ZelBattle, 4, 6, 7, {{"Rex", kMale, 33}}},
            }},
        }},
        {"Champions", ServerEntry::kSpecial | ServerEntry::kLadder, {
            {"The Ladder", kOrdinary | kLadder, {{"Victor", kMale, 36}}},
        }},
    };
}
// clang-format on

constexpr struct {
    std::string_view asker, asked;
    bool accepted;
} kFriendships[] = {
    {"Alex", "Robin", true},  {"Alex", "Daisy", true}, {"Alex", "Angus", true},
    {"Marco", "Alex", false}, {"Robin", "Tess", true}, {"Robin", "Ingrid", false},
};

// What users own

constexpr uint32_t kClothedSlots = 5;
constexpr uint32_t kHatSlot = 5;
constexpr uint32_t kGlassesSlot = 6;
constexpr ItemTypeId kLuckyNecklaceId = MakeItemId(ItemType::Item, 0x2000006);

uint32_t NextSerial(const User& user)
{
    constexpr uint32_t kSerialsPerUser = 1000;
    const size_t owned = user.characters.size() + user.caddies.size() + user.items.size();
    return user.Number() * kSerialsPerUser + static_cast<uint32_t>(owned);
}

void GiveItem(User& user, ItemTypeId id, int count = 0)
{
    OwnedItemRecord item;
    item.serial = NextSerial(user);
    item.itemId = id;
    item.SetCount(count);
    user.items.push_back(item);
}

/// `costume` is the number of the caddie's costume in the tables, 0 for none.
void GiveCaddie(User& user, uint32_t number, uint32_t costume = 0)
{
    constexpr int kCaddieShift = 21; // A costume's number holds its caddie's in bits 21 to 25.
    constexpr int16_t kCostumeHours = 72;
    OwnedCaddieRecord caddie;
    caddie.serial = NextSerial(user);
    caddie.caddieId = MakeItemId(ItemType::Caddie, number);
    if (costume) {
        caddie.costumeId = MakeItemId(ItemType::CaddieItem, number << kCaddieShift | costume);
        caddie.costumeHours = kCostumeHours;
    }
    user.caddies.push_back(caddie);
}

/// Bramble, whose month is over: Alex hires the hedgehog again in the shop.
void GiveRestingCaddie(User& user)
{
    constexpr uint32_t kBramble = 2;
    GiveCaddie(user, kBramble);
    user.caddies.back().contract = OwnedCaddieRecord::kUnderContract; // and no days left
}

void GiveCharacter(User& user, ItemTypeId id, uint8_t hair, uint8_t shirt)
{
    EquipmentRecord character;
    character.serial = NextSerial(user);
    character.characterId = id;
    character.SetColours(hair, shirt);
    for (uint32_t slot = 0; slot < kClothedSlots; ++slot)
        character.parts[slot] = DefaultPartId(id, slot);
    user.characters.push_back(character);
}

/// For the newest character, who puts it on.
void GiveExtraPart(User& user, uint32_t slot)
{
    EquipmentRecord& character = user.characters.back();
    character.parts[slot] = PartId(ItemNumberOf(character.characterId), slot, 1);
    GiveItem(user, character.parts[slot]);
}

/// No two users look alike.
void Dress(User& user)
{
    constexpr uint8_t kAllColours = 8;
    const UserNumber n = user.Number();
    GiveStarterKit(user, user.info.StartingCharacterId(), n % kAllColours, (n / kAllColours + n - 1) % kAllColours);
    if (n % 4 == 1)
        GiveExtraPart(user, kHatSlot);
    if (n % 5 == 0)
        GiveExtraPart(user, kGlassesSlot);
}

/// Enough for every stepper and dialog of a game room to have a choice.
void GiveCollection(User& user)
{
    constexpr int kBallsInPack = 20;

    GiveCharacter(user, CharacterId(user.info.IsFemale() ? kMale : kFemale), 0, 0);
    GiveCaddie(user, 0);
    GiveCaddie(user, 1, 1); // Poppy in her party dress.
    GiveItem(user, MakeItemId(ItemType::ClubSet, 1));
    GiveItem(user, MakeItemId(ItemType::Ball, 1), kBallsInPack);
    GiveItem(user, MakeItemId(ItemType::Ball, 2), kBallsInPack / 2);
    // These are not counted: each copy is a record of its own.
    for (const uint32_t number : {0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 4})
        GiveItem(user, MakeItemId(ItemType::Item, number), 1);

    user.selection.caddieSerial = user.caddies.front().serial;
    user.selection.items = {MakeItemId(ItemType::Item, 0), MakeItemId(ItemType::Item, 1)};
}

// Users and places

/// The numbers of a career follow from the level.
User& AddUser(World& world, std::string_view loginName, const Golfer& golfer)
{
    User& user = world.users.emplace_back();
    user.info.userNumber = Count<UserNumber>(world.users);
    user.info.observedUserNumber = kNoUser;
    user.info.loginName = loginName;
    user.info.nickname = golfer.nickname;
    user.info.appearance = golfer.sex == kFemale ? UserInfoBlock::kFemale : 0;
    user.selection.titleId = kNoTitleId;

    RoundStatsRecord& stats = user.stats;
    stats.level = golfer.level;
    stats.experience = golfer.level > 0 ? GetPlayerLevel(golfer.level).needed / 2 : 0;
    stats.zel = 1'000 + 1'450 * golfer.level;
    stats.cookies = 5 * golfer.level;
    stats.gamesPlayed = 20 * golfer.level;
    // A career of nine-hole games to go with them: a few strokes over par, some fairways and some putts holed.
    stats.holesPlayed = 9 * stats.gamesPlayed;
    stats.strokesOverPar = static_cast<int32_t>(stats.holesPlayed / 18 * (4 + golfer.level % 7));
    stats.fairwayHits = stats.holesPlayed * (40 + golfer.level % 30) / 100;
    stats.putts = 2 * stats.holesPlayed;
    stats.holedPutts = stats.holesPlayed * (45 + golfer.level % 20) / 100;
    stats.ladderPoints = 1'000 + 15 * golfer.level;
    stats.bestScoreByStars.fill(kNoBestScore);
    return user;
}

void AddAccounts(World& world)
{
    for (size_t i = 0; i < std::size(kAccounts); ++i) {
        const SampleAccount& account = kAccounts[i];
        User& user =
            AddUser(world, account.loginName, {account.nickname, kAccountOwners[i].sex, kAccountOwners[i].level});
        user.passwordHash = Md5HexString(account.password);
        if (kAccountOwners[i].shortOfNextLevel)
            user.stats.experience = GetPlayerLevel(user.stats.level).needed - 1;
        if (account.hasCharacter) {
            Dress(user);
            GiveCollection(user);
        }
        user.selection.titleId = account.title ? MakeItemId(ItemType::Title, account.title) : kNoTitleId;
        if (account.title)
            user.titles.push_back(user.selection.titleId);
    }
    // Alex holds both titles, to choose between them.
    world.FindByLoginName(kAccounts[0].loginName)->titles = {MakeItemId(ItemType::Title, 6),
                                                             MakeItemId(ItemType::Title, 7)};
}

User& AddRegular(World& world, Channel& channel, const Golfer& golfer)
{
    User& user = AddUser(world, ToLowerAscii(golfer.nickname), golfer);
    Dress(user);
    user.server = &world.servers.back();
    EnterChannel(user, channel);
    return user;
}

void AddRoom(World& world, Channel& channel, const RoomPlan& plan)
{
    constexpr uint32_t kShotTimeMs = 40'000;
    constexpr uint32_t kMinuteMs = 60'000;

    LobbyRoomEntry settings;
    settings.title = plan.title;
    settings.password = plan.state == RoomPlan::Private ? kRoomPassword : "";
    settings.mode = plan.mode;
    settings.maxPlayers = plan.maxPlayers;
    settings.holeCount = plan.holes;
    settings.course = plan.course;
    settings.shotTimeMs = IsTournamentMode(plan.mode) ? 0 : kShotTimeMs;
    settings.gameTimeMs = IsTournamentMode(plan.mode) ? plan.gameMinutes * kMinuteMs : 0;

    settings.guildIds = plan.guilds;
    Room& room = OpenRoom(AddRegular(world, channel, plan.players.front()), settings);
    room.settings.isWaiting = plan.state != RoomPlan::Playing;
    for (const Golfer& golfer : std::span(plan.players).subspan(1)) {
        User& player = AddRegular(world, channel, golfer);
        JoinRoom(player, room);
        SetReady(player, true);
    }
}

void AddChannel(World& world, GameServer& server, const ChannelPlan& plan)
{
    constexpr uint16_t kChannelCapacity = 80;

    Channel& channel = server.channels.emplace_back();
    channel.entry.name = plan.name;
    channel.entry.channelId = Count(server.channels);
    channel.entry.maxUsers = kChannelCapacity;
    channel.entry.flags = plan.flags;
    for (const Golfer& golfer : plan.guests)
        AddRegular(world, channel, golfer).isGuest = true;
    for (const RoomPlan& room : plan.rooms)
        AddRoom(world, channel, room);
}

void AddServer(World& world, const ServerPlan& plan)
{
    /// The client holds a server to be full 200 users short of this.
    constexpr uint32_t kServerCapacity = 280;

    GameServer& server = world.servers.emplace_back();
    server.entry.name = plan.name;
    server.entry.serverId = Count(world.servers);
    server.entry.capacity = kServerCapacity;
    server.entry.host = kLoopbackHost;
    server.entry.flags = plan.flags;
    for (const ChannelPlan& channel : plan.channels)
        AddChannel(world, server, channel);
}

/// Two notes from Robin wait for Alex.
void AddSampleNotes(World& world)
{
    const User* robin = world.FindByLoginName("robin");
    const User* alex = world.FindByLoginName("alex");
    if (!robin || !alex)
        return;
    for (const char* text : {"Fancy a round at the bay?", "I saved you a seat in my room."}) {
        MailEntry& note = world.mail[alex->Number()].emplace_back();
        note.senderLoginName = robin->info.loginName;
        note.senderNickname = robin->info.nickname;
        note.text = text;
        note.sentAt = "yesterday";
    }
}

/// Among the first channel's regulars, Otto is privileged and Heather of the Highland lodge is concealed: the lists
/// mark them, and their information is refused to ordinary users. Juniper wears three skins: a backdrop that scrolls
/// both ways, a frame and a corner sticker.
void AddStaffAndSkins(World& world)
{
    const auto skin = [](uint32_t slot, uint32_t number) { return MakeItemId(ItemType::Skin, slot << 22 | number); };
    if (User* otto = world.FindByNickname("Otto"))
        otto->info.flags.bits |= UserFlags::kPrivileged;
    if (User* heather = world.FindByNickname("Heather"))
        heather->info.flags.bits |= UserFlags::kConcealed;
    if (User* juniper = world.FindByNickname("Juniper")) {
        SkinList& skins = juniper->selection.skins;
        skins[kSkinBackground] = skin(kSkinBackground, 2);
        skins[kSkinFrame] = skin(kSkinFrame, 1);
        skins[kSkinSticker] = skin(kSkinSticker, 1);
        constexpr uint32_t kRentalHours = 30 * 24;
        for (const ItemTypeId id : {skins[kSkinBackground], skins[kSkinFrame], skins[kSkinSticker]}) {
            GiveItem(*juniper, id);
            juniper->items.back().hours = kRentalHours;
        }
    }
}

/// A guild battle's room shows the names and emblems of its two guilds, as their members have them, and its players
/// take the sides of their guilds.
void NameRoomGuilds(World& world)
{
    for (GameServer& server : world.servers)
        for (Channel& channel : server.channels)
            for (Room& room : channel.rooms) {
                LobbyRoomEntry& settings = room.settings;
                if (settings.mode != GameMode::GuildBattle)
                    continue;
                for (size_t side = 0; side < kTeams; ++side)
                    for (const User& user : world.users)
                        if (user.info.guild.id == settings.guildIds[side]) {
                            settings.emblemVersions[side] = static_cast<int16_t>(user.info.guild.emblemVersion);
                            settings.guildNames[side] = user.info.guildName.View();
                        }
                for (User* player : room.players)
                    player->team = player->info.guild.id == settings.guildIds[kBlueTeam] ? kBlueTeam : kRedTeam;
            }
}

} // namespace

std::span<const SampleAccount> SampleAccounts()
{
    return kAccounts;
}

void Populate(World& world)
{
    AddAccounts(world);
    GiveMyRoomSample(world);
    if (User* alex = world.FindByLoginName("alex"))
        GiveRestingCaddie(*alex);
    for (const ServerPlan& plan : ServerPlans())
        AddServer(world, plan);
    for (const auto& pair : kFriendships) {
        world.friendships.push_back(
            {world.FindByNickname(pair.asker), world.FindByNickname(pair.asked), pair.accepted});
    }
    JoinSampleGuilds(world);
    AddStaffAndSkins(world);
    NameRoomGuilds(world);
    AddSampleNotes(world);
}

void GiveStarterKit(User& user, ItemTypeId character, uint8_t hair, uint8_t shirt)
{
    GiveCharacter(user, character, hair, shirt);
    GiveItem(user, kDefaultClubSetId);
    GiveItem(user, kDefaultBallId);
    GiveItem(user, kLuckyNecklaceId, 1);
    user.selection.characterSerial = user.characters.back().serial;
    user.selection.clubSetId = kDefaultClubSetId;
    user.selection.ballId = kDefaultBallId;
}

} // namespace stand_in
