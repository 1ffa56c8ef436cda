/*
 * Handles the life of a room up to the start of its round: opening, finding, entering and leaving
 * it, changing its settings, and getting its players ready. Handlers read the request first, then
 * check it against the room, and only then change the world and tell those concerned. CheckEntry
 * and CheckStart hold the rules for entering and starting and give back a reason or nothing, while
 * AreSound judges settings both for a new room and for a changed one. Seats taken by guests count
 * as free for a real player, which ties CheckEntry to the steps in OnJoinRoom.
 */
#include "devkit/server/requests/requests.h"

#include "devkit/server/round/round_modes.h"
#include "devkit/server/round/round_start.h"
#include "devkit/server/round/round_watch.h"
#include "devkit/server/world/actions.h"
#include "devkit/server/world/regulars.h"
#include "devkit/server/world/sample_world.h"
#include "gamedata/game_mode_info.h"
#include "net/packet_kinds.h"

#include <algorithm>

namespace stand_in {
namespace {

enum class JoinRefusal : uint8_t {
    Full = 1,
    NoSuchRoom = 2,
    WrongPassword = 3,
    Unexplained = 4, ///< The client only ends its wait.
    CannotCreate = 6,
    Playing = 7,
    NoneFound = 11, ///< The client opens a room instead.
};

enum class StartRefusal : uint8_t { TooFew = 1, UnevenTeams = 2, NotReady = 3, Failed = 7 };

// Returns true because a refusal is an answer, so a handler can end with it in one line.
bool Refuse(const User& user, JoinRefusal reason)
{
    user.Send(Packet(FromGame::JoinResult, reason));
    return true;
}

// Settings

bool AreSound(const LobbyRoomEntry& room)
{
    // The mode comes from the client as a raw byte, so its range is tested before the lookup. An
    // unknown mode gives null and fails the whole check.
    const GameModeInfo* mode = room.mode <= GameMode::ZelBattle ? FindGameMode(room.mode) : nullptr;
    return mode && room.maxPlayers >= 1 && room.maxPlayers <= mode->maxPlayers && room.holeCount >= 1 &&
           room.holeCount <= kCourseHoles && room.holeSelection <= HoleSelection::Random &&
           (room.course < kCourses || room.course == kRandomCourse);
}

void ReadSetting(ByteReader& in, LobbyRoomEntry& room)
{
    // The client sends whole seconds or minutes in one byte and the room keeps milliseconds: 40
    // seconds become 40,000 and 30 minutes 1,800,000.
    constexpr uint32_t kSecondMs = 1'000, kMinuteMs = 60 * kSecondMs;
    switch (in.Read<RoomSetting>()) {
    case RoomSetting::Title: room.title = in.ReadString(); break;
    case RoomSetting::Password: room.password = in.ReadString(); break;
    case RoomSetting::Mode: room.mode = in.Read<GameMode>(); break;
    case RoomSetting::Course: room.course = in.ReadU8(); break;
    case RoomSetting::HoleCount: room.holeCount = in.ReadU8(); break;
    case RoomSetting::HoleSelection: room.holeSelection = in.Read<HoleSelection>(); break;
    case RoomSetting::ShotSeconds: room.shotTimeMs = in.ReadU8() * kSecondMs; break;
    case RoomSetting::MaxPlayers: room.maxPlayers = in.ReadU8(); break;
    case RoomSetting::GameMinutes: room.gameTimeMs = in.ReadU8() * kMinuteMs; break;
    case RoomSetting::MasterAway: room.isIdle = in.ReadBool(); break;
    // The length of an unknown setting is not known, so the ones after it could not be found
    // either. Failing the reader rejects the whole request.
    default: in.Fail();
    }
}

bool OnChangeRoomSettings(const Request& request)
{
    Room& room = *request.user.room;
    // The settings are read into a copy, so a request that breaks off halfway or is refused leaves
    // the room untouched.
    LobbyRoomEntry wanted = room.settings;
    request.in.Skip(sizeof(UserNumber));
    for (int left = request.in.ReadU8(); left > 0; --left)
        ReadSetting(request.in, wanted);
    if (request.in.Failed())
        return false;

    // A room cannot move between the tournament modes and the others. The new size may not fall
    // below the players present: with 3 in the room, a maximum of 2 is refused.
    const bool samePage = IsTournamentMode(wanted.mode) == IsTournamentMode(room.settings.mode);
    if (request.user.IsMaster() && AreSound(wanted) && samePage && wanted.maxPlayers >= room.players.size()) {
        room.settings = wanted;
        AnnounceSettings(room);
    } else {
        request.user.Notify("The room cannot be changed like that.");
        // Only the asker gets the settings in force again, as nothing changed for the rest of the
        // room.
        SendSettings(request.user);
    }
    return true;
}

// Coming and going

bool OnCreateRoom(const Request& request)
{
    LobbyRoomEntry room;
    ReadFields(request.in, room.shotTimeMs, room.gameTimeMs, room.maxPlayers, room.mode, room.holeCount);
    room.title = request.in.ReadString();
    room.password = request.in.ReadString();
    if (request.in.Failed())
        return false;

    // A user in a room passes Place::Channel too, so that case is caught here. The packet carries
    // no course or hole selection; both keep the defaults of LobbyRoomEntry.
    if (request.user.room || !AreSound(room))
        return Refuse(request.user, JoinRefusal::CannotCreate);
    OpenRoom(request.user, room);
    SendForGuests(request.world, request.user, RulesOf(room.mode).guests);
    return true;
}

// Nothing returned means that the user may enter. The order decides which reason is given: a room
// in play says Playing even if the password is wrong as well.
std::optional<JoinRefusal> CheckEntry(const Room& room, std::string_view password)
{
    if (!room.settings.isWaiting)
        return JoinRefusal::Playing;
    if (!room.settings.password.Empty() && room.settings.password != password)
        return JoinRefusal::WrongPassword;
    // A full room still admits someone if a guest can give up a seat; OnJoinRoom must then send
    // that guest out.
    if (room.IsFull() && !FindGuest(room))
        return JoinRefusal::Full;
    return std::nullopt;
}

/// Real players open their rooms last, so they find each other first.
Room* FindNewestOpenRoom(Channel& channel)
{
    // Walks from the back of the list and takes the first room that CheckEntry would let the user
    // into.
    const auto found = std::find_if(channel.rooms.rbegin(), channel.rooms.rend(),
                                    [](const Room& room) { return !CheckEntry(room, ""); });
    return found == channel.rooms.rend() ? nullptr : &*found;
}

/// A regular who holds a guild battle's room for a guild without rivals yet gives it to the first real member of that
/// guild who comes in, to invite the rivals.
void HandOverGuildRoom(Room& room, User& newcomer)
{
    const LobbyRoomEntry& settings = room.settings;
    const bool waitsForRivals = settings.mode == GameMode::GuildBattle && settings.guildIds[kBlueTeam] == 0;
    // The test against 0 is needed because two users without a guild would otherwise count as
    // members of the same one.
    if (waitsForRivals && room.master->IsRegular() && !newcomer.IsRegular() && newcomer.info.guild.id != 0 &&
        newcomer.info.guild.id == room.master->info.guild.id)
        HandOver(room, newcomer);
}

bool OnJoinRoom(const Request& request)
{
    const uint8_t number = request.in.ReadU8();
    const std::string password = request.in.ReadString();
    if (request.in.Failed())
        return false;

    User& user = request.user;
    if (user.room) {
        user.Notify("Leave this room first.");
        return Refuse(user, JoinRefusal::Unexplained);
    }
    const bool any = number == kNoRoom;
    // The channel can be used without a test: the table's Place::Channel asks for a channel or a
    // room, and users with a room were turned away above.
    Room* room = any ? FindNewestOpenRoom(*user.channel) : user.channel->FindRoom(number);
    if (!room)
        return Refuse(user, any ? JoinRefusal::NoneFound : JoinRefusal::NoSuchRoom);
    if (const std::optional<JoinRefusal> refusal = CheckEntry(*room, password))
        return Refuse(user, *refusal);

    // The guest goes first so that there is a seat when JoinRoom runs. CheckEntry has let a full
    // room through only if FindGuest found someone, so the result is not null here. The handover
    // follows the joining, as the new master has to be one of the room's players.
    if (room->IsFull())
        LeaveRoom(*FindGuest(*room));
    JoinRoom(user, *room);
    HandOverGuildRoom(*room, user);
    Welcome(request.world, user);
    return true;
}

/// Only a round in play can be watched.
bool OnWatchRoom(const Request& request)
{
    const uint8_t number = request.in.ReadU8();
    request.in.ReadString(); // the password: a round is watched without one
    if (request.in.Failed())
        return false;
    WatchRound(request.user, number);
    return true;
}

bool OnLeaveRoom(const Request& request)
{
    // A player who gives a round up is still on its screen until the room list is back, which asks for the channel
    // anew.
    request.user.leavingARound = request.user.IsInRound();
    // The round is left before the room, while the user still belongs to both. The row asks only
    // for a channel, so a user without a room gets here too and is still sent RoomLeft.
    LeaveRoundInPlay(request.world, request.user);
    LeaveRoom(request.user);
    request.user.Send(Packet(FromGame::RoomLeft));
    return true;
}

bool OnBanish(const Request& request)
{
    const UserNumber number = request.in.ReadU32();
    const std::vector<User*>& players = request.user.room->players;
    const auto found =
        std::find_if(players.begin(), players.end(), [number](const User* user) { return user->Number() == number; });
    // Someone who is not the master, a number that is not in the room and the master's own number
    // all count as a bad request, without an answer.
    if (request.in.Failed() || !request.user.IsMaster() || found == players.end() || *found == &request.user)
        return false;

    // Taken out of the list before LeaveRoom, which changes players and so may leave found
    // invalid.
    User& banished = **found;
    LeaveRoom(banished);
    banished.Send(Packet(FromGame::Banished));
    banished.Notify("The master has sent you out of the room."); // The client leaves without a word.
    return true;
}

// Getting ready

bool OnSetReady(const Request& request)
{
    // The flag is inverted: true takes the readiness back.
    const bool cancel = request.in.ReadBool();
    if (request.in.Failed())
        return false;
    SetReady(request.user, !cancel);
    StartWhenReady(request.world, *request.user.room);
    return true;
}

bool OnChangeTeam(const Request& request)
{
    const auto team = request.in.Read<Team>();
    // Any byte can arrive as a team, so it is checked before it is stored and passed on to the
    // room.
    if (request.in.Failed() || team >= kTeams)
        return false;
    request.user.team = team;
    request.user.room->Send(Packet(FromGame::TeamChanged, request.user.Number(), team));
    return true;
}

bool OnSetAway(const Request& request)
{
    const bool away = request.in.ReadBool();
    if (request.in.Failed())
        return false;
    request.user.away = away;
    request.user.room->Send(Packet(FromGame::AwayChanged, request.user.Number(), away));
    return true;
}

bool OnAvatarAction(const Request& request)
{
    enum class Action : uint8_t { Turn, Animation };

    const auto action = request.in.Read<Action>();
    CPacketWriter news = Packet(FromGame::AvatarAction, request.user.Number(), action);
    if (action == Action::Turn)
        news.WriteFloat(request.in.ReadFloat());
    else
        news.WriteString(request.in.ReadString());
    // An action beyond Animation was read as a string above and is dropped here. The packet is
    // built while reading, but nobody gets it before this test.
    if (request.in.Failed() || action > Action::Animation)
        return false;
    request.user.room->Send(news);
    return true;
}

std::optional<StartRefusal> CheckStart(const Room& room)
{
    const GameMode mode = room.settings.mode;
    const bool inTeams = mode == GameMode::Match || mode == GameMode::TeamTournament;
    // The master counts as ready without having said so, since starting the round is the master's
    // own request.
    const auto isReady = [](const User* player) { return player->ready || player->IsMaster(); };
    // The thirty-player modes start with whoever is there: the stand-in has no field of thirty to fill them.
    if (!IsTournamentMode(mode) && room.players.size() < FindGameMode(mode)->minPlayers)
        return StartRefusal::TooFew;
    // Only Match and TeamTournament need equal sides: 2 against 1 is refused, 2 against 2 goes on
    // to the readiness check.
    if (inTeams && room.TeamSize(kRedTeam) != room.TeamSize(kBlueTeam))
        return StartRefusal::UnevenTeams;
    if (!std::all_of(room.players.begin(), room.players.end(), isReady))
        return StartRefusal::NotReady;
    return std::nullopt;
}

bool OnStartRound(const Request& request)
{
    const Room& room = *request.user.room;
    if (!request.user.IsMaster())
        return false;

    // Keeps a second start request from preparing another round over the one that exists.
    if (room.round)
        return false;
    // The whole room hears of a refusal, not only the master.
    if (const std::optional<StartRefusal> refusal = CheckStart(room))
        room.Send(Packet(FromGame::StartRefused, *refusal));
    else
        PrepareRound(request.world, *request.user.room);
    return true;
}

// Handlers with Place::Room use the user's room without testing it, so moving one of them to
// Place::Channel needs a null check added. Leaving and joining have looser rows and look for
// themselves.
constexpr RequestRow kRows[] = {
    {ToGame::CreateRoom, Place::Channel, OnCreateRoom},
    {ToGame::JoinRoom, Place::Channel, OnJoinRoom},
    {ToGame::WatchRoom, Place::Channel, OnWatchRoom},
    {ToGame::LeaveRoom, Place::Channel, OnLeaveRoom},
    {ToGame::ChangeRoomSettings, Place::Room, OnChangeRoomSettings},
    {ToGame::Banish, Place::Room, OnBanish},
    {ToGame::SetReady, Place::Room, OnSetReady},
    {ToGame::ChangeTeam, Place::Room, OnChangeTeam},
    {ToGame::SetAway, Place::Room, OnSetAway},
    {ToGame::AvatarAction, Place::Room, OnAvatarAction},
    {ToGame::StartRound, Place::Room, OnStartRound},
};

} // namespace

std::span<const RequestRow> RoomRequests()
{
    return kRows;
}

} // namespace stand_in
