/*
 * Carries out what users do in the world and sends the news of it. Each action changes the shared
 * state in steps, and the announcements between those steps read that state, so their order
 * decides who is told and what the packets say. Leaving cascades: going offline leaves the
 * channel, which leaves the room, which may pass on the mastership or close the room. Channels and
 * rooms hold plain pointers to users, and users point back, so both sides have to be changed
 * together.
 */
#include "devkit/server/world/actions.h"

#include "devkit/server/world/records.h"
#include "net/packet_kinds.h"

#include <algorithm>

namespace stand_in {
namespace {

// These values go into the packets as single bytes, so their numbers are part of the protocol.
enum class UserNews : uint8_t { Came = 1, Went = 2, Changed = 3, All = 4 };
enum class RoomNews : uint8_t { All, OpenedOrChanged, Closed };
enum class PlayerNews : uint8_t { All, Came, Went };

// The record count in a packet that carries one entry. User news puts it after the kind of news,
// room news before it.
constexpr uint8_t kOneRecord = 1;

// Reads user.channel, so it must be set. The user hears the news too if still in the channel's
// list, which is why callers choose when to add or remove him.
void AnnounceUser(const User& user, UserNews news)
{
    const CPacketWriter packet = Packet(FromGame::ChannelUsers, news, kOneRecord, ChannelUserEntry(user));
    for (const User* viewer : user.channel->users)
        if (!viewer->IsInRound())
            viewer->Send(packet);
}

void AnnounceRoom(const Channel& channel, const Room& room, RoomNews news)
{
    // The packet is built anew for each viewer because RoomEntry shows a room differently to those
    // inside and outside it.
    for (const User* viewer : channel.users)
        if (!viewer->IsInRound())
            viewer->Send(Packet(FromGame::RoomList, kOneRecord, news, RoomEntry(room, *viewer)));
}

void SendPlayers(const User& user)
{
    CPacketWriter packet = Packet(FromGame::RoomPlayers, PlayerNews::All, Count(user.room->players));
    for (const User* player : user.room->players) {
        WriteFields(packet, PlayerEntry(*player));
        // In tournament modes the entries go out without the character records.
        if (!IsTournamentMode(user.room->settings.mode))
            WriteFields(packet, player->Character());
    }
    user.Send(packet);
}

void AnnounceNewPlayer(const User& user)
{
    CPacketWriter packet = Packet(FromGame::RoomPlayers, PlayerNews::Came, PlayerEntry(user));
    if (!IsTournamentMode(user.room->settings.mode))
        WriteFields(packet, user.Character());
    // The newcomer is in the list already, and SendPlayers has given him everybody.
    for (const User* player : user.room->players) {
        if (player != &user)
            player->Send(packet);
    }
}

/// In a guild battle the sides are the guilds: a member of a guild that has no side yet takes a free one.
void TakeGuildSide(User& user, Room& room)
{
    LobbyRoomEntry& settings = room.settings;
    const GuildEmblem& guild = user.info.guild;
    // Id 0 means no guild for a user and a free side for a room. Without the first test a user
    // without a guild would match a free side.
    if (guild.id == 0 || std::ranges::find(settings.guildIds, guild.id) != settings.guildIds.end())
        return;
    const auto free = std::ranges::find(settings.guildIds, 0u);
    if (free == settings.guildIds.end())
        return;
    // With guild ids 7 and 0, a member of guild 9 finds the free one at index 1 and takes side 1.
    // Id, emblem version and name are parallel arrays and change together.
    const auto side = static_cast<size_t>(free - settings.guildIds.begin());
    settings.guildIds[side] = guild.id;
    settings.emblemVersions[side] = static_cast<int16_t>(guild.emblemVersion);
    settings.guildNames[side] = user.info.guildName.View();
}

/// A side whose guild has nobody left in the room is free again.
void ForgetAbsentGuilds(Room& room)
{
    LobbyRoomEntry& settings = room.settings;
    for (size_t side = 0; side < kTeams; ++side) {
        const bool present = std::ranges::any_of(
            room.players, [&](const User* player) { return player->info.guild.id == settings.guildIds[side]; });
        if (!present) {
            settings.guildIds[side] = 0;
            settings.emblemVersions[side] = 0;
            settings.guildNames[side] = "";
        }
    }
}

/// A guest gets it only when nobody else is left.
void PassOnMastership(Room& room)
{
    // The room must have a player left, as front() needs one. The heir is the first real player in
    // seat order.
    const auto heir = std::find_if_not(room.players.begin(), room.players.end(), std::mem_fn(&User::isGuest));
    room.master = heir != room.players.end() ? *heir : room.players.front();
    // The room's idle mark follows its master, so a new master brings his own away state.
    room.settings.isIdle = room.master->away;
    room.Send(Packet(FromGame::MasterChanged, room.master->Number()));
}

} // namespace

// The link is borrowed and must last until GoOffline. Link and server are set before the friends
// hear, since their entries are built from the user's new state.
void GoOnline(World& world, User& user, GameServer& server, Connection& link)
{
    user.link = &link;
    user.server = &server;
    user.takesWhispers = true;
    for (const Friendship& friendship : world.friendships) {
        if (const User* other = friendship.FriendOf(user))
            other->Send(Packet(FromGame::Friends, FriendNews::LoggedIn, FriendEntry(friendship, *other)));
    }
}

void GoOffline(World& world, User& user)
{
    user.link = nullptr;
    LeaveChannel(user);
    user.server = nullptr;
    // Sent last, when server and channel are cleared, so the friends' lists show the user as being
    // nowhere.
    for (const Friendship& friendship : world.friendships) {
        if (const User* other = friendship.FriendOf(user))
            SendFriendList(world, *other);
    }
}

void Displace(World& world, User& user)
{
    if (!user.IsOnline())
        return;
    // Has to go out before GoOffline drops the link that carries it.
    user.Send(Packet(FromGame::Friends, FriendNews::DuplicateLogIn));
    GoOffline(world, user);
}

void SendFriendList(const World& world, const User& user)
{
    std::vector<FriendRecord> list;
    for (const Friendship& friendship : world.friendships) {
        if (friendship.FriendOf(user))
            list.push_back(FriendEntry(friendship, user));
    }
    user.Send(Packet(FromGame::Friends, FriendNews::List, Count(list), list));
}

void EnterChannel(User& user, Channel& channel)
{
    // The channel is set first because the announcement reads it. The user joins the list after
    // the announcement, so he is not told of his own arrival and gets the full lists instead.
    user.channel = &channel;
    AnnounceUser(user, UserNews::Came);
    channel.users.push_back(&user);
    SendRoomList(user);
    SendChannelUsers(user);
}

void LeaveChannel(User& user)
{
    if (!user.channel)
        return;
    // Removed from the list first, so the leaver gets none of the news that follows. The channel
    // pointer is cleared last because LeaveRoom and AnnounceUser still need it.
    std::erase(user.channel->users, &user);
    LeaveRoom(user);
    AnnounceUser(user, UserNews::Went);
    user.channel = nullptr;
}

void SendChannelList(const User& user)
{
    const std::vector<LobbyChannelEntry> list = ChannelList(*user.server);
    user.Send(Packet(FromGame::ChannelList, Count(list), list));
}

void SendChannelUsers(const User& user)
{
    std::vector<LobbyUserEntry> list;
    for (const User* other : user.channel->users)
        list.push_back(ChannelUserEntry(*other));
    user.Send(Packet(FromGame::ChannelUsers, UserNews::All, Count(list), list));
}

void SendRoomList(const User& user)
{
    std::vector<LobbyRoomEntry> list;
    for (const Room& room : user.channel->rooms)
        list.push_back(RoomEntry(room, user));
    user.Send(Packet(FromGame::RoomList, Count(list), RoomNews::All, list));
}

Room& OpenRoom(User& master, const LobbyRoomEntry& settings)
{
    Channel& channel = *master.channel;
    uint8_t number = 1;
    // With rooms 1, 2 and 4 open, the new one gets number 3.
    while (channel.FindRoom(number))
        ++number;

    Room& room = channel.rooms.emplace_back();
    room.settings = settings;
    room.settings.roomNumber = number;
    room.settings.isWaiting = true;
    room.settings.matchId = IsTournamentMode(settings.mode) ? TrophyMatchId(0) : 0;
    room.master = &master;
    // The settings and master are filled in by now, because joining sends them to the whole
    // channel.
    JoinRoom(master, room);
    return room;
}

void JoinRoom(User& user, Room& room)
{
    constexpr uint8_t kJoined = 0;
    constexpr bool kAsObserver = false;

    // The newcomer is not counted yet. Blue is chosen when it has fewer players, so 1 red and 0
    // blue gives blue, while a tie, as in an empty room, gives red.
    user.team = room.TeamSize(kBlueTeam) < room.TeamSize(kRedTeam) ? kBlueTeam : kRedTeam;
    if (room.settings.mode == GameMode::GuildBattle && user.info.guild.id != 0) {
        TakeGuildSide(user, room);
        user.team = user.info.guild.id == room.settings.guildIds[kBlueTeam] ? kBlueTeam : kRedTeam;
    }
    user.ready = user.away = false;
    user.room = &room;
    // Room and seat are set before any packet is built, so the room's entry counts the newcomer
    // and shows him its password.
    room.players.push_back(&user);

    user.Send(Packet(FromGame::JoinResult, kJoined, kAsObserver, RoomEntry(room, user)));
    SendPlayers(user);
    AnnounceNewPlayer(user);
    AnnounceRoom(*user.channel, room, RoomNews::OpenedOrChanged);
    AnnounceUser(user, UserNews::Changed);
}

void LeaveRoom(User& user)
{
    if (!user.room)
        return;
    // The user's room is cleared at once, so the news below shows him in no room. The reference
    // keeps the room at hand for the rest.
    Room& room = *std::exchange(user.room, nullptr);
    Channel& channel = *user.channel;
    std::erase(room.players, &user);
    AnnounceUser(user, UserNews::Changed);

    if (room.players.empty()) {
        // Announced while the room still exists, since its entry is read from it.
        AnnounceRoom(channel, room, RoomNews::Closed);
        // Matched by address. The room is destroyed here, so the return must follow.
        channel.rooms.remove_if([&](const Room& other) { return &other == &room; });
        return;
    }
    room.Send(Packet(FromGame::RoomPlayers, PlayerNews::Went, user.Number()));
    if (room.settings.mode == GameMode::GuildBattle)
        ForgetAbsentGuilds(room);
    if (room.master == &user)
        PassOnMastership(room);
    // A guest is master here when no real player is left. He leaves too, and the call repeats
    // itself: with two guests, the first goes, the second inherits and goes, and the empty room
    // closes. The room may be gone after the call, so nothing may use it.
    if (room.master->isGuest)
        LeaveRoom(*room.master);
    else
        AnnounceRoom(channel, room, RoomNews::OpenedOrChanged);
}

// The heir must be in the room; his channel is where the change is announced.
void HandOver(Room& room, User& heir)
{
    room.master = &heir;
    room.settings.isIdle = heir.away;
    room.Send(Packet(FromGame::MasterChanged, heir.Number()));
    AnnounceRoom(*heir.channel, room, RoomNews::OpenedOrChanged);
}

void AnnounceSettings(const Room& room)
{
    for (const User* player : room.players)
        SendSettings(*player);
    AnnounceRoom(*room.master->channel, room, RoomNews::OpenedOrChanged);
}

void MarkPlaying(Room& room, bool playing)
{
    // A finished round is discarded here; the start of one leaves it as it is.
    if (!playing)
        room.round.reset();
    room.settings.isWaiting = !playing;
    AnnounceRoom(*room.master->channel, room, RoomNews::OpenedOrChanged);
}

void SendSettings(const User& player)
{
    const LobbyRoomEntry& room = player.room->settings;
    player.Send(Packet(FromGame::RoomSettings, RoomSettingsPacket{.mode = room.mode,
                                                                  .course = room.course,
                                                                  .holeCount = room.holeCount,
                                                                  .holeSelection = room.holeSelection,
                                                                  .maxPlayers = room.maxPlayers,
                                                                  .gallery = room.gallery,
                                                                  .idle = room.isIdle,
                                                                  .shotTimeMs = room.shotTimeMs,
                                                                  .gameTimeMs = room.gameTimeMs,
                                                                  .matchId = room.matchId,
                                                                  .password = room.password.Str(),
                                                                  .title = room.title.Str()}));
}

void SetReady(User& user, bool ready)
{
    user.ready = ready;
    // On the wire it is 0 that means ready.
    user.room->Send(Packet(FromGame::ReadyChanged, user.Number(), !ready));
}

void Say(const User& user, std::string_view text)
{
    const CPacketWriter line = Packet(FromGame::Chat, ChatKind::Speech, user.info.nickname, text);
    for (const User* listener : user.channel->users) {
        // Outside a room both pointers are null and so equal, which lets those in no room hear
        // each other.
        if (listener->room == user.room)
            listener->Send(line);
    }
}

void Whisper(const User& from, const User& to, std::string_view text)
{
    // The sender's copy names the receiver and the receiver's copy names the sender, so each side
    // sees the other's name.
    enum class Direction : uint8_t { Echo, Incoming };
    from.Send(Packet(FromGame::Whisper, Direction::Echo, to.info.nickname, text));
    to.Send(Packet(FromGame::Whisper, Direction::Incoming, from.info.nickname, text));
}

} // namespace stand_in
